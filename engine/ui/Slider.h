// Slider: a value between minValue and maxValue set by pressing on it and dragging. It keeps
// its fill rect (stretched from the start edge to the value) and handle rect (at the value)
// in step with the value; the pointer is measured against the handle's parent rect (the
// slide area), else the fill's parent, else the slider's own rect.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UIRect;

class Slider final : public Selectable {
public:
    static void RegisterType();
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Written directly (the data sets it), it shows at the next UI pass and raises nothing.
    float value = 0;
    Direction direction = Direction::LeftToRight;
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;
    Slot<float> changed;

    // Clamps to the range (and rounds with wholeNumbers); with notify, raises `changed` when
    // the value changes.
    void SetValue(float v, bool notify = true);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

protected:
    void OnPointerDown(Vec2 position) override { SetFromPointer(position); }
    void OnDrag(Vec2 position) override { SetFromPointer(position); }
    bool FollowsDrag() const override { return true; }
    void OnUIPass(UIRect& self) override;

private:
    float Sanitized(float v) const;
    bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    const UIRect* SlideArea() const;
    void SetFromPointer(Vec2 position);
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr EnumName<Slider::Direction> values[] = {{Slider::Direction::LeftToRight, "LeftToRight"},
                                                             {Slider::Direction::RightToLeft, "RightToLeft"},
                                                             {Slider::Direction::BottomToTop, "BottomToTop"},
                                                             {Slider::Direction::TopToBottom, "TopToBottom"}};
};

}  // namespace engine
