// Easing curves for tweens: each maps the linear progress t in [0, 1] to the eased progress,
// with f(0) = 0 and f(1) = 1. The Back and Elastic curves overshoot outside [0, 1] between
// the ends. Any plain float(float) (a captureless lambda included) works as a curve.
#pragma once

namespace engine {

using EaseFunction = float (*)(float);

namespace Ease {

float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);  // the default of every tween
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);

}  // namespace Ease
}  // namespace engine
