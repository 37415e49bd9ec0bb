// A scene ends once: a second report of the same scene is ignored (and logged), and once a plating scene
// is served nothing of it reacts any more, whatever a second finger was doing when the next button was
// tapped.
#include <gtest/gtest.h>

#include "game/objects/DisplayObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/PlatingTestUtil.h"

using namespace plating_test;
using Phase = eng::TouchPhase;

namespace {

const std::string MENU = "Game/InGame/MenuObjDeco";
const std::string NEXT = "Game/InGame/nextBtn";
const std::string POPUP = "Game/InGame/DisplayObj";

size_t entriesOf(GameHarness& h, int scene) {
    size_t n = 0;
    for (const auto& e : h.events("scene")) n += e.value("n", -1) == scene;
    return n;
}

}  // namespace

// A station (or a late callback) that reports its scene done twice moves the kitchen on once.
TEST(InGameSceneEndTest, ASecondReportOfTheSameSceneIsIgnoredAndLogged) {
    enum class Call { Next, Clear, ClearTo8 };
    struct Case {
        int from;
        Call first, second;
        int to;
        const char* ignored;  // the call named in the log
    };
    const Case cases[] = {
        {12, Call::Clear, Call::Clear, 13, "clearScene"},    {1, Call::Clear, Call::Next, 2, "nextScene"},
        {6, Call::ClearTo8, Call::Clear, 8, "clearScene"},   {28, Call::Clear, Call::Next, 29, "nextScene"},
        {19, Call::Clear, Call::ClearTo8, 20, "clearScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from scene " + std::to_string(c.from));
        GameHarness h{kitchen_test::atScene(c.from)};
        InGame& k = h.inGame();
        auto call = [&](Call what) {
            if (what == Call::Next) k.nextScene();
            if (what == Call::Clear) k.clearScene();
            if (what == Call::ClearTo8) k.clearScene(8);
        };
        call(c.first);
        h.advance(0.5);
        call(c.second);
        const auto ignored = h.events("scene_ignored");
        ASSERT_EQ(ignored.size(), 1u);
        EXPECT_EQ(ignored[0]["call"], c.ignored);
        EXPECT_EQ(ignored[0]["n"], c.from);
        h.advance(6);
        EXPECT_EQ(k.cScene(), c.to);
        EXPECT_EQ(entriesOf(h, c.to), 1u);
        EXPECT_EQ(entriesOf(h, c.to + 1), 0u) << "a scene was skipped";
    }
}

// Finger 1 is on a decoration icon or a sticker when finger 2 taps next; then finger 1 lifts or drags, and
// the child goes on tapping where the popup's first icon and the next button would be.
TEST(InGameSceneEndTest, AServedPlateNoLongerReactsToAFingerThatCameDownBefore) {
    enum class Hold { Icon, Sticker };
    struct Case {
        int recipe;
        Hold hold;
        int category;  // the icon finger 1 holds
    };
    const Case cases[] = {
        {0, Hold::Icon, 1},  // the sauce drawings: a pick would hide and bring back the next button
        {1, Hold::Icon, 1}, {2, Hold::Icon, 1}, {0, Hold::Icon, 2}, {2, Hold::Icon, 0}, {1, Hold::Sticker, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "scene " << RECIPES[c.recipe].scene << " finger 1 on "
                     << (c.hold == Hold::Icon ? "icon " : "a sticker of ") << c.category);
        Plating p(RECIPES[c.recipe]);
        GameHarness& h = p.h;
        p.pourWithLadle();
        if (c.hold == Hold::Sticker) p.choose(c.category, 0);
        ASSERT_TRUE(p.nextShown());
        const eng::Point next = h.centreOf(NEXT);
        const std::string held =
            c.hold == Hold::Icon ? MENU + "/icon" + std::to_string(c.category) : p.at("decoLayer/sticker0");
        const eng::Point at = h.centreOf(held);
        const eng::Point heldPlace{h.get(held).x(), h.get(held).y()};
        const int ending = RECIPES[c.recipe].scene + 1;

        h.touch(1, Phase::Began, at.x, at.y);
        h.touch(2, Phase::Began, next.x, next.y);
        h.touch(2, Phase::Ended, next.x, next.y);
        const double served = h.now();
        if (c.hold == Hold::Sticker)
            for (int i = 1; i <= 6; ++i) h.touch(1, Phase::Moved, at.x + 10.f * i, at.y);
        h.touch(1, Phase::Ended, c.hold == Hold::Sticker ? at.x + 60 : at.x, at.y);
        if (c.hold == Hold::Sticker) {
            EXPECT_FLOAT_EQ(h.get(held).x(), heldPlace.x) << "the sticker was dragged after serving";
            EXPECT_FLOAT_EQ(h.get(held).y(), heldPlace.y);
        }
        EXPECT_FALSE(h.get(POPUP).visible()) << "a popup opened over the success star";
        // Within 0.2 s, where the popup's first icon lies.
        h.advance(0.1);
        const eng::DisplayObject& first = h.get(POPUP + "/group" + std::to_string(c.category) + "/0");
        h.tap(first.x(), first.y());
        // If the next button comes back before the ending, the child taps it again.
        if (h.advanceUntil([&] { return p.nextShown(); }, 2.6)) h.tap(next.x, next.y);
        h.advance(6);

        EXPECT_TRUE(h.since("deco", served).empty()) << "a decoration was chosen after serving";
        EXPECT_TRUE(h.since("plateDeco", served).empty());
        EXPECT_EQ(kitchen_test::soundsSince(h, "SOUND_CLICK", served), 0u);
        EXPECT_FALSE(p.nextShown());
        EXPECT_EQ(h.inGame().cScene(), ending);
        EXPECT_EQ(entriesOf(h, ending), 1u);
        EXPECT_EQ(entriesOf(h, ending + 1), 0u) << "the next recipe's first scene came over the ending";
        EXPECT_TRUE(h.events("scene_ignored").empty()) << "nothing even asked to clear the scene again";
        // From the tap on next to the ending, the log offers nothing.
        const double endingAt = kitchen_test::sceneTime(h, ending);
        int offers = 0;
        for (const auto& e : h.since("expect", served - 0.05))
            if (e["t"].get<double>() < endingAt) {
                ++offers;
                EXPECT_EQ(e["what"], "none") << e.dump();
            }
        EXPECT_GE(offers, 1);
    }
}
