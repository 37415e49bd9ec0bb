// Desktop toasts: one at a time as a phone shows them, each for a while from when it is first drawn, a few
// waiting at most, every accepted one told to the log when it is asked for.
#include "platform/desktop/DesktopToasts.h"

#include <gtest/gtest.h>

using plat::DesktopToasts;
using Texts = std::vector<std::string>;

TEST(DesktopToastsTest, OneAtATimeEachForTheDurationFromWhenItIsFirstDrawn) {
    DesktopToasts toasts;
    std::vector<std::string> logged;
    toasts.setOnShow([&](const std::string& t) { logged.push_back(t); });
    toasts.show("saved");
    toasts.show("reward");
    EXPECT_EQ(logged, (Texts{"saved", "reward"}));
    // What the screen shows, frame by frame: the second waits until the first has gone.
    struct Step {
        double now;
        Texts shown;
    };
    const Step steps[] = {
        {10.0, {"saved"}},
        {11.0, {"saved"}},
        {10.0 + DesktopToasts::DURATION - 0.01, {"saved"}},
        {10.0 + DesktopToasts::DURATION, {"reward"}},
        {11.0 + DesktopToasts::DURATION, {"reward"}},
        {10.0 + 2 * DesktopToasts::DURATION - 0.01, {"reward"}},
        {10.0 + 2 * DesktopToasts::DURATION, {}},
    };
    for (const Step& s : steps) EXPECT_EQ(toasts.active(s.now), s.shown) << "at " << s.now;
}

TEST(DesktopToastsTest, AToastAskedForLaterWaitsForTheOneOnScreen) {
    DesktopToasts toasts;
    toasts.show("first");
    EXPECT_EQ(toasts.active(0.0), Texts{"first"});
    toasts.show("second");
    EXPECT_EQ(toasts.active(1.5), Texts{"first"});
    EXPECT_EQ(toasts.active(DesktopToasts::DURATION), Texts{"second"});
    // Nothing drew for a while: the next one still gets its whole time from when it is drawn.
    toasts.show("third");
    EXPECT_EQ(toasts.active(30.0), Texts{"third"});
    EXPECT_EQ(toasts.active(30.0 + DesktopToasts::DURATION - 0.01), Texts{"third"});
    EXPECT_EQ(toasts.active(30.0 + DesktopToasts::DURATION), Texts{});
}

TEST(DesktopToastsTest, AFullQueueRefusesMoreAndTellsNobody) {
    DesktopToasts toasts;
    int told = 0;
    toasts.setOnShow([&](const std::string&) { ++told; });
    for (int i = 0; i < 7; ++i) toasts.show("t" + std::to_string(i));
    toasts.show("");  // nothing to say: no toast, nothing told
    EXPECT_EQ(told, static_cast<int>(DesktopToasts::MAX_QUEUED));
    double now = 0;
    for (std::size_t i = 0; i < DesktopToasts::MAX_QUEUED; ++i, now += DesktopToasts::DURATION)
        EXPECT_EQ(toasts.active(now), Texts{"t" + std::to_string(i)});
    EXPECT_EQ(toasts.active(now), Texts{});
}
