// Keyframe interpolation, easing, step keys, picture switches and event windows.
#include "engine/skeleton/Timeline.h"

#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonXml.h"

using eng::Timeline;

namespace {

// Samples keyed tracks and event lists at chosen times and compares them with values worked out by
// hand. Each test passes its track or event markup to this helper, which wraps it in a one-bone
// armature, has the real parser read it and returns the animation for Timeline's static functions.
// The bone has a rest picture because the parser rejects picture keys on a bone without one.
eng::AnimationData animation(const std::string& body, float duration = 1) {
    eng::SkeletonData data = eng::SkeletonXml::parse(
        "<skeleton><armature name=\"a\"><bone name=\"b\" picture=\"rest0000\"/><animation name=\"d\" "
        "duration=\"" +
        std::to_string(duration) + "\">" + body + "</animation></armature></skeleton>");
    // Returned as a copy, because the parsed data ends with this function.
    return *data.armatures.at("a").animation("d");
}

}  // namespace

TEST(TimelineTest, MidTimeFollowsTheFirstKeysEasing) {
    eng::AnimationData anim = animation(
        "<track bone=\"b\"><key t=\"0\" x=\"0\" rotation=\"0\" ease=\"outBack\"/><key t=\"1\" x=\"100\" "
        "rotation=\"90\"/></track>");
    // out-back at 0.5: u = −0.5, u²((s+1)u + s) + 1 with s = 1.70158 → 1.087698.
    eng::BonePose mid = Timeline::sample(anim.tracks[0], 0.5f);
    // The overshoot carries over to the value: 100 × 1.087698 lies beyond the second key's 100.
    EXPECT_NEAR(mid.x, 108.7698f, 1e-3);
    EXPECT_NEAR(mid.rotation, 90 * 1.087698f, 1e-3);
    EXPECT_FLOAT_EQ(Timeline::sample(anim.tracks[0], 1).x, 100);
}

TEST(TimelineTest, LinearInOutAndStepKeys) {
    eng::AnimationData anim = animation(
        "<track bone=\"b\"><key t=\"0\" y=\"0\"/><key t=\"0.4\" y=\"-10\" ease=\"step\"/><key t=\"0.6\" "
        "y=\"20\" "
        "ease=\"inOut\"/><key t=\"1\" y=\"0\"/></track>");
    const eng::BoneTrack& track = anim.tracks[0];
    // 0.1 / 0.4 = 0.25 of the way from 0 to −10.
    EXPECT_FLOAT_EQ(Timeline::sample(track, 0.1f).y, -2.5f);  // linear quarter of the way
    EXPECT_FLOAT_EQ(Timeline::sample(track, 0.55f).y, -10);   // held by the step key
    EXPECT_NEAR(Timeline::sample(track, 0.8f).y, 10, 1e-4);   // in-out is symmetric: half-way at mid time
    // (0.7 − 0.6) / 0.4 = 0.25, which eases to 0.0625, and 20 − 20 × 0.0625 = 18.75.
    EXPECT_NEAR(Timeline::sample(track, 0.7f).y, 18.75f,
                1e-4);  // in-half at a quarter: (0.5)³ / 2 of the way
}

TEST(TimelineTest, BeforeTheFirstKeyAndAfterTheLastTheValuesHold) {
    eng::AnimationData anim =
        animation("<track bone=\"b\"><key t=\"0.2\" x=\"5\"/><key t=\"0.6\" x=\"9\"/></track>");
    // Sampling outside the keys does not extrapolate along the slope from 5 to 9.
    EXPECT_FLOAT_EQ(Timeline::sample(anim.tracks[0], 0).x, 5);
    EXPECT_FLOAT_EQ(Timeline::sample(anim.tracks[0], 0.9f).x, 9);
}

TEST(TimelineTest, OpacityStaysInRangeThroughAnOvershootingEase) {
    eng::AnimationData anim = animation(
        "<track bone=\"b\"><key t=\"0\" alpha=\"0\" ease=\"outElastic\"/><key t=\"1\" alpha=\"1\"/></track>");
    // An elastic ease swings past its target, so alpha would go above 1 unless limited; fine steps
    // make sure some samples hit the overshoot.
    for (float t = 0; t <= 1; t += 0.05f) {
        float a = Timeline::sample(anim.tracks[0], t).alpha;
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 1);
    }
}

TEST(TimelineTest, ThePictureIsThatOfTheLastKeyNamingOne) {
    eng::AnimationData anim = animation(
        "<track bone=\"b\"><key t=\"0.2\" picture=\"open0000\"/><key t=\"0.5\" x=\"3\"/><key t=\"0.7\" "
        "picture=\"shut0000\"/></track>");
    const eng::BoneTrack& track = anim.tracks[0];
    EXPECT_EQ(Timeline::pictureAt(track, 0.1f), "");  // before any: the rest picture
    EXPECT_EQ(Timeline::pictureAt(track, 0.2f), "open0000");
    // The key at 0.5 names no picture and leaves the earlier one showing.
    EXPECT_EQ(Timeline::pictureAt(track, 0.6f), "open0000");
    EXPECT_EQ(Timeline::pictureAt(track, 0.7f), "shut0000");
}

TEST(TimelineTest, EventWindowsIncludeTheirEndAndOnlyOptionallyTheirStart) {
    eng::AnimationData anim =
        animation("<event t=\"0\" label=\"a\"/><event t=\"0.5\" label=\"b\"/><event t=\"1\" label=\"c\"/>");
    // Receives indices into the animation's events, not the events themselves.
    std::vector<size_t> got;
    Timeline::eventsBetween(anim, 0, 0.5f, true, got);
    EXPECT_EQ(got, (std::vector<size_t>{0, 1}));
    got.clear();
    // Starts where the first window ended. With the start left out, the event at 0.5 is not
    // reported twice, which is what lets consecutive steps join up.
    Timeline::eventsBetween(anim, 0.5f, 1, false, got);
    EXPECT_EQ(got, (std::vector<size_t>{2}));
}
