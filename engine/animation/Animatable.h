// A component whose named float properties an animation clip may drive (UI alpha, fill
// amount, colour channels...). Bone transforms and active flags are animated directly;
// everything else goes through this.
#pragma once

#include <string_view>

namespace engine {

class Animatable {
public:
    virtual ~Animatable() = default;
    // False when the property is unknown to this component.
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
    virtual bool GetAnimatedFloat(std::string_view property, float& value) const = 0;
};

}  // namespace engine
