// Easing formulas (s = 1.70158 for the back curves); the ends are pinned so tweens land exactly.
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float S = 1.70158f;
constexpr float PI = 3.14159265358979323846f;

float in(float t) {
    return t * t * t;
}
float out(float t) {
    float u = t - 1;
    return u * u * u + 1;
}
float inBack(float t) {
    return t * t * ((S + 1) * t - S);
}
float outBack(float t) {
    float u = t - 1;
    return u * u * ((S + 1) * u + S) + 1;
}
float outElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.f, -10.f * t) * std::sin((t - 0.075f) * (2 * PI) / 0.3f) + 1;
}
float outBounce(float t) {
    const float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
float inCirc(float t) {
    return 1 - std::sqrt(std::max(0.f, 1 - t * t));
}
float outCirc(float t) {
    float u = t - 1;
    return std::sqrt(std::max(0.f, 1 - u * u));
}
// In for the first half, out for the second, each squeezed into half the time and half the range.
float inOut(float (*inF)(float), float (*outF)(float), float t) {
    return t < 0.5f ? 0.5f * inF(t * 2) : 0.5f * outF(t * 2 - 1) + 0.5f;
}
}  // namespace

float ease(Ease kind, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
        case Ease::Linear:
            return t;
        case Ease::In:
            return in(t);
        case Ease::Out:
            return out(t);
        case Ease::InOut:
            return inOut(in, out, t);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return outBack(t);
        case Ease::InOutBack:
            return inOut(inBack, outBack, t);
        case Ease::OutElastic:
            return outElastic(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return outCirc(t);
        case Ease::InOutCirc:
            return inOut(inCirc, outCirc, t);
    }
    return t;
}

}  // namespace eng
