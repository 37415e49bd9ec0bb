// The expect lines a driver reads to play a station: the gesture, its path in whole stage units, and the
// optional hold and repeat only when they are given.
#include <gtest/gtest.h>

#include "engine/app/EventLog.h"
#include "game/app/GameLog.h"

TEST(GameLog, ExpectLinesCarryTheGestureAndItsPath) {
    eng::EventLog::shared().clearEntries();
    eng::EventLog::shared().keepInMemory(1000);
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
