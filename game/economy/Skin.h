// One skin of the skin set (a data asset): the head shape, the preview picture, the body
// material, the props worn with it and whether the wearer is a woman.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"
#include "game/economy/Prop.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

class Skin : public engine::Asset {
public:
    // The head shape, set through the character mesh's two blend shapes.
    enum class ModelType : int32_t { RoundHead = 0, Ears = 1, Female = 2 };

    static void RegisterType();

    ModelType Type = ModelType::RoundHead;
    const engine::Sprite* sprite = nullptr;  // preview picture
    const engine::Material* characterMaterial = nullptr;
    std::vector<Prop> props;
    bool isWoman = false;  // picks the female death sound
};

template <>
struct engine::EnumNames<Skin::ModelType> {
    static constexpr engine::EnumName<Skin::ModelType> values[] = {{Skin::ModelType::RoundHead, "RoundHead"},
                                                                   {Skin::ModelType::Ears, "Ears"},
                                                                   {Skin::ModelType::Female, "Female"}};
};
