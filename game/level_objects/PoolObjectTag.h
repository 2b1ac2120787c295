// Carried by every pooled copy: the name of the pool it returns to.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class PoolObjectTag : public engine::Component {
public:
    static void RegisterType();

    std::string tag = "default";
};
