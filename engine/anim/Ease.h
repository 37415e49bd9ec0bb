// Easing curves: t in 0..1 -> progress; every curve gives exactly 0 at t = 0 and 1 at t = 1.
#pragma once

namespace eng {

enum class Ease {
    Linear,
    In,
    Out,
    InOut,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
    InCirc,
    OutCirc,
    InOutCirc
};

float ease(Ease kind, float t);

}  // namespace eng
