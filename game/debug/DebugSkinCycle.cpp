/*
 * Steps through the player's skins, starting from the one worn when the tool starts.
 */
#include "game/debug/DebugSkinCycle.h"

#include "engine/data/Reflect.h"
#include "game/economy/SkinManager.h"

namespace Korvel {

void DebugSkinCycle::RegisterType() {
    engine::Reflect<DebugSkinCycle>("DebugSkinCycle")
        .Base<DebugComponent>()
        .Field("currentSkin", &DebugSkinCycle::currentSkin);
}

void DebugSkinCycle::Init() { currentSkin = SkinManager::Instance()->CurrentSkin(); }

void DebugSkinCycle::Action() {
    // The counter itself is not wrapped here; it keeps growing with each press.
    currentSkin += 1;
    SkinManager::Instance()->DressSkin(currentSkin);
}

}  // namespace Korvel
