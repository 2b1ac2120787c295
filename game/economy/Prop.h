// One object a skin attaches to the character: what to copy and the joint (or any named child
// of the character) it is worn on.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/data/Templates.h"

struct Prop {
    static void RegisterType();

    std::string parentName;  // joint or child of the character the copy is put under
    engine::Vec3 offset;     // kept from the data but not applied: props sit at the attachment point
    engine::TemplateRef propTemplate;
};
