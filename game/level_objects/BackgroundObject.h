// One background of a theme: the materials of its four parallax layers. A missing material
// switches that layer off.
#pragma once

#include "engine/data/Asset.h"

namespace engine {
class Material;
}

class BackgroundObject : public engine::Asset {
public:
    static void RegisterType();

    const engine::Material* Layer1Material = nullptr;  // nearest layer
    const engine::Material* Layer2Material = nullptr;
    const engine::Material* Layer3Material = nullptr;
    const engine::Material* Layer4Material = nullptr;  // farthest layer
};
