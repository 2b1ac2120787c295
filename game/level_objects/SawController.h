// A spinning saw. Only the member the level set-up calls is here; the saw is built with the
// level objects.
#pragma once

#include "engine/scene/Component.h"

class SawController : public engine::Component {
public:
    void SetBloodOn(bool on);
};
