// Desktop toasts: shown for a while from when they are first drawn, at most a few at once, told to the log.
#include "platform/desktop/DesktopToasts.h"

#include <gtest/gtest.h>

using plat::DesktopToasts;
using Texts = std::vector<std::string>;

TEST(DesktopToastsTest, ActiveFromFirstDrawForTheDuration) {
    DesktopToasts toasts;
    std::vector<std::string> logged;
    toasts.setOnShow([&](const std::string& t) { logged.push_back(t); });
    toasts.show("saved");
    EXPECT_EQ(logged, Texts{"saved"});
    EXPECT_EQ(toasts.active(10.0), Texts{"saved"});
    toasts.show("reward");
    EXPECT_EQ(toasts.active(11.0), (Texts{"saved", "reward"}));
    EXPECT_EQ(toasts.active(10.0 + DesktopToasts::DURATION), Texts{"reward"});
    EXPECT_EQ(toasts.active(11.0 + DesktopToasts::DURATION), Texts{});
}

TEST(DesktopToastsTest, OldestGoesWhenTooMany) {
    DesktopToasts toasts;
    for (int i = 0; i < 5; ++i) toasts.show("t" + std::to_string(i));
    EXPECT_EQ(toasts.active(0.0), (Texts{"t2", "t3", "t4"}));
    int shown = 0;
    toasts.setOnShow([&](const std::string&) { ++shown; });
    toasts.show("");  // nothing to say: no toast, none pushed out, nothing told
    EXPECT_EQ(toasts.active(0.1), (Texts{"t2", "t3", "t4"}));
    EXPECT_EQ(shown, 0);
}
