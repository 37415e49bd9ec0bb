// The expect lines a driver reads to play a station: the gesture, its path in whole stage units, and the
// optional hold and repeat only when they are given.
#include <gtest/gtest.h>

#include "engine/app/EventLog.h"
#include "game/app/GameLog.h"
#include "tests/harness/GameHarness.h"

TEST(GameLog, ExpectLinesCarryTheGestureAndItsPath) {
    eng::EventLog::shared().clearEntries();
    GameLog::expect("chop", {{240.4f, 300.6f}, {240, 520}});
    GameLog::expect("hold", {{100, 700}}, 0.6);
    GameLog::expect("stir", {{10, 10}, {20, 20}}, 0, 3);
    GameLog::expectNone();
    auto e = eng::EventLog::shared().entries("expect");
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]["what"], "chop");
    EXPECT_EQ(e[0]["path"], nlohmann::json::parse("[[240,301],[240,520]]"));
    EXPECT_FALSE(e[0].contains("hold"));
    EXPECT_FALSE(e[0].contains("repeat"));
    EXPECT_DOUBLE_EQ(e[1]["hold"].get<double>(), 0.6);
    EXPECT_EQ(e[2]["repeat"], 3);
    EXPECT_EQ(e[3]["what"], "none");
    EXPECT_FALSE(e[3].contains("path"));
    eng::EventLog::shared().clearEntries();
}

// While the stage is covered the lines wait; when it is uncovered the latest frame's lines are written at
// that moment, in their order; a station's "none" stands as the latest word; a cover that goes with the
// game drops what waited.
TEST(GameLog, LinesHeldUnderACoverAreTheLatestFramesWrittenWhenItGoes) {
    GameHarness h;
    auto expects = [&] { return h.events("expect"); };
    const size_t before = expects().size();
    GameLog::holdExpects();
    GameLog::expect("tap", {{1, 1}});
    h.frames(1);
    GameLog::expect("tap", {{2, 2}}, 0, 0, "a");
    GameLog::expect("tap", {{3, 3}}, 0, 0, "b");
    h.frames(2);
    EXPECT_EQ(expects().size(), before) << "a line was written under the cover";
    const double uncovered = h.now();
    GameLog::releaseExpects();
    auto lines = expects();
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before]["target"], "a");
    EXPECT_EQ(lines[before + 1]["target"], "b");
    EXPECT_NEAR(lines[before]["t"].get<double>(), uncovered, GameHarness::LOG_TIME_ROUNDING);

    GameLog::holdExpects();
    GameLog::expect("tap", {{4, 4}});
    GameLog::expectNone();
    h.frames(1);
    GameLog::releaseExpects();
    lines = expects();
    ASSERT_EQ(lines.size(), before + 3);
    EXPECT_EQ(lines.back()["what"], "none");

    GameLog::holdExpects();
    GameLog::expect("tap", {{5, 5}});
    GameLog::releaseExpects(false);
    GameLog::releaseExpects();  // nothing is held any more
    EXPECT_EQ(expects().size(), before + 3);
    GameLog::expect("tap", {{6, 6}});  // uncovered: written at once
    EXPECT_EQ(expects().size(), before + 4);
}
