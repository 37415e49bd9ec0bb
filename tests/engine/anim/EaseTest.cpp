// Easing curves: exact ends and known mid values.
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Ease;

namespace {
// One row of the mid-value table: `t` is the fraction of the run, from 0 to 1, and `expected` the
// eased fraction there.
struct Sample {
    Ease ease;
    float t, expected;
};
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, so a curve is covered only if its value lies between 0 and that of
    // InOutCirc.
    for (int e = 0; e <= static_cast<int>(Ease::InOutCirc); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(eng::ease(static_cast<Ease>(e), 0.f), 0.f);
        EXPECT_EQ(eng::ease(static_cast<Ease>(e), 1.f), 1.f);
    }
}

TEST(Ease, MidValues) {
    const float s = 1.70158f;
    // Cubic rows can be checked by hand: Out at 0.5 is 1 - 0.5^3 = 0.875, and InOut at 0.25 is
    // half of In at 0.5, 0.0625. The OutBounce times fall in different arcs, each with its own
    // offset.
    const Sample table[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::In, 0.5f, 0.125f},
        {Ease::Out, 0.5f, 0.875f},
        {Ease::InOut, 0.25f, 0.0625f},
        {Ease::InOut, 0.75f, 0.9375f},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1) * 0.5f - s)},        // dips below zero
        {Ease::OutBack, 0.5f, 0.25f * ((s + 1) * -0.5f + s) + 1},  // overshoots one
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.075f, 1.f},  // sin(0) term: exactly the target
        {Ease::OutElastic, 0.5f,
         std::pow(2.f, -5.f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f) + 1},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::OutBounce, 0.95f, 7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.3f, 0.5f * (1 - std::sqrt(1 - 0.36f))},
    };
    for (const Sample& c : table) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t=" << c.t);
        // The tolerance absorbs float rounding; only the ends must match exactly.
        EXPECT_NEAR(eng::ease(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, OutBackOvershootsAndInBackUndershoots) {
    // With the `s` above this is about 1.08, and InBack at 0.3 mirrors it at about -0.08, so
    // clamping results to 0..1 would fail both.
    EXPECT_GT(eng::ease(Ease::OutBack, 0.7f), 1.f);
    EXPECT_LT(eng::ease(Ease::InBack, 0.3f), 0.f);
}
