// The ladle: every animation that runs to its end is reported with its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/WorldClock.h"
#include "game/objects/ani/AniMgr.h"
#include "game/objects/ani/LadleAni.h"
#include "tests/game/objects/KitchenTestUtil.h"

namespace {
constexpr double LONG_ENOUGH = 4.0;  // longer than any entry or pour of the ladle
}  // namespace

TEST(LadleAniTest, ReportsEveryAnimationWithItsName) {
    GameHarness h;
    h.goToKitchen();
    auto* ladle = h.find<LadleAni>("Game/InGame/LadleAni");
    ASSERT_TRUE(ladle);
    EXPECT_FALSE(ladle->visible());
    std::vector<std::string> reports;
    ladle->init([&](const std::string& name) { reports.push_back(name); });
    EXPECT_TRUE(ladle->visible());
    for (const char* name : {"a1", "e1", "a2", "e2", "a3", "e3"}) {
        ladle->ani(name);
        if (name == std::string("e2")) {
            h.advance(1.2);
            h.shootIfAsked("ladle_pour");
        }
        h.advance(LONG_ENOUGH);
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"a1", "e1", "a2", "e2", "a3", "e3"}));

    // The plated cutlet's handshake: it stops the ladle from inside the report of the pour.
    reports.clear();
    ladle->init([&](const std::string& name) {
        reports.push_back(name);
        if (name[0] != 'a') ladle->destroy();
    });
    ladle->ani("a2");
    h.advance(LONG_ENOUGH);
    ladle->ani("e2");
    h.advance(LONG_ENOUGH);
    EXPECT_EQ(reports, (std::vector<std::string>{"a2", "e2"}));
    EXPECT_FALSE(ladle->visible());
    EXPECT_FALSE(AniMgr::getInstance().clock().contains(ladle->armature()));
}
