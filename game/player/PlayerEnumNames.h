// Names of the player module's enumerations as data writes them.
#pragma once
#include "engine/data/EnumNames.h"
#include "game/player/character/CharacterType.h"
#include "game/player/guns/GunBase.h"
#include "game/player/input/InputManager.h"
#include "game/player/PlayerController.h"

// A specialization has to be visible before the template is first used for its enumeration, so
// code that needs these names includes this header.
template <>
struct engine::EnumNames<CharacterType> {
    // A static constexpr member is implicitly inline, so several source files can include the
    // table without a separate definition. An enumerator gets a name only by being listed.
    static constexpr engine::EnumName<CharacterType> values[] = {{CharacterType::Player, "Player"},
                                                                 {CharacterType::Enemy, "Enemy"}};
};
template <>
struct engine::EnumNames<PlayerController::Status> {
    static constexpr engine::EnumName<PlayerController::Status> values[] = {
        {PlayerController::Status::autoRotating, "autoRotating"},
        {PlayerController::Status::directRotating, "directRotating"}};
};
template <>
struct engine::EnumNames<InputManager::Status> {
    // The strings are independent of the C++ identifiers: renaming an enumerator need not change
    // the text that data uses.
    static constexpr engine::EnumName<InputManager::Status> values[] = {{InputManager::Status::Listening, "Listening"},
                                                                        {InputManager::Status::Aiming, "Aiming"}};
};
template <>
struct engine::EnumNames<Guns::GunClass> {
    // The catch-all class is written literally as "etc" in data.
    static constexpr engine::EnumName<Guns::GunClass> values[] = {
        {Guns::GunClass::Pistol, "Pistol"}, {Guns::GunClass::Shotgun, "Shotgun"}, {Guns::GunClass::etc, "etc"}};
};
template <>
struct engine::EnumNames<Guns::GunTier> {
    // Entries pair value and text explicitly, so reordering the rows does not change what a name
    // means.
    static constexpr engine::EnumName<Guns::GunTier> values[] = {
        {Guns::GunTier::Cheap, "Cheap"}, {Guns::GunTier::Average, "Average"}, {Guns::GunTier::Premium, "Premium"}};
};
