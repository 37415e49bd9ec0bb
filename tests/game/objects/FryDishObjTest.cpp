// The fry dish and the tongs: a piece is taken only on the dish and dropped only over the pot.
#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/FryDishObj.h"
#include "game/objects/PotObj.h"
#include "game/objects/TongsObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/RangeTestUtil.h"

using namespace kitchen_test;
using namespace range_test;

TEST(FryDishObjTest, TheTongsMustTouchTheDishFirstAndATapChangesNothing) {
    GameHarness h{atScene(5)};
    h.advance(0.4);
    PotObj& pot = h.get<PotObj>(POT);
    ASSERT_TRUE(
        playUntil(h, [&] { return h.get<FryDishObj>(std::string(POT) + "/FryDishObj").actType() == 1; }));
    auto& dish = h.get<FryDishObj>(std::string(POT) + "/FryDishObj");
    auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
    EXPECT_FLOAT_EQ(tongs.x(), FryDishObj::TONGS_X);
    const eng::Point grab = {tongs.x() + 60, tongs.y() - 60};

    h.tap(grab.x, grab.y);
    EXPECT_FLOAT_EQ(tongs.x(), FryDishObj::TONGS_X);
    EXPECT_EQ(dish.actType(), 1);

    // Straight down to the pot with empty tongs: they move, nothing is dropped.
    const eng::Rect zone = FryDishObj::dropZone();
    const eng::Point over = {zone.x + zone.width / 2 + 60, zone.y + zone.height / 2 - 60};
    h.drag(grab, over, 0.3);
    EXPECT_EQ(tongs.type(), 0);
    EXPECT_EQ(dish.actType(), 1);
    EXPECT_TRUE(soundTimes(h, SoundMgr::SOUND_WATER_IN).empty());
    EXPECT_TRUE(h.get<eng::DisplayObject>(std::string(POT) + "/FryDishObj/meat").visible());

    // Onto the dish: the cutlet moves to the tongs; then over the pot it goes in.
    const eng::Rect pick = dish.pickZone();
    const eng::Point onDish = {pick.x + pick.width / 2 + 60, pick.y + pick.height / 2 - 60};
    h.drag({tongs.x() + 60, tongs.y() - 60}, onDish, 0.3);
    EXPECT_EQ(tongs.type(), 4);
    EXPECT_FALSE(h.get<eng::DisplayObject>(std::string(POT) + "/FryDishObj/meat").visible());
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_ppok_HIGH).size(), 1u);
    h.drag({tongs.x() + 60, tongs.y() - 60}, over, 0.3);
    EXPECT_EQ(tongs.type(), 0);
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_WATER_IN).size(), 1u);
    EXPECT_EQ(dish.actType(), 0);
    EXPECT_TRUE(h.advanceUntil([&] { return pot.nowType() == "fry"; }, 1.0));
    EXPECT_FALSE(tongs.visible());
    h.advance(3.5);  // fried, just before the clear
    h.shootIfAsked("cutlet_frying");
}

// A trip with the tongs that stops short (lifted on the way, or taken off when the app went away) is
// asked for again from where the tongs are, the piece still in them.
TEST(FryDishObjTest, ATripStoppedShortIsAskedForAgainFromWhereTheTongsAre) {
    GameHarness h{atScene(5)};
    h.advance(0.4);
    ASSERT_TRUE(
        playUntil(h, [&] { return h.get<FryDishObj>(std::string(POT) + "/FryDishObj").actType() == 1; }));
    auto& dish = h.get<FryDishObj>(std::string(POT) + "/FryDishObj");
    auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
    auto lastDrag = [&] {
        const nlohmann::json e = h.events("expect").back();
        EXPECT_EQ(e["what"], "drag");
        return e;
    };
    auto grab = [&] { return eng::Point{tongs.x() + 60, tongs.y() - 76}; };

    // Onto the dish and a little way towards the pot, then the finger lifts.
    const eng::Rect pick = dish.pickZone();
    const eng::Point onDish = {pick.x + pick.width / 2 + 60, pick.y + pick.height / 2 - 76};
    h.drag(grab(), onDish, 0.3);
    ASSERT_EQ(dish.actType(), 2);
    nlohmann::json e = lastDrag();
    EXPECT_NEAR(e["path"][0][0].get<float>(), grab().x, 2);
    EXPECT_NEAR(e["path"][0][1].get<float>(), grab().y, 2);

    // Carried part way, then the app goes away with the finger still down.
    const eng::Point from = grab();
    h.touch(0, eng::TouchPhase::Began, from.x, from.y);
    h.touch(0, eng::TouchPhase::Moved, from.x, from.y + 20);
    const size_t lines = h.events("expect").size();
    h.background();
    h.foreground();
    ASSERT_EQ(h.events("expect").size(), lines + 1);
    e = lastDrag();
    EXPECT_NEAR(e["path"][0][1].get<float>(), grab().y, 2) << "from where the tongs were left";
    EXPECT_EQ(tongs.type(), 4) << "the cutlet is still in the tongs";

    // Following that line drops the cutlet into the pot.
    std::vector<eng::Point> path;
    for (const auto& p : e["path"]) path.push_back({p[0].get<float>(), p[1].get<float>()});
    h.drag(path);
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_WATER_IN).size(), 1u);
    EXPECT_EQ(dish.actType(), 0);
}

// Let go over the masked bottom edge of the screen, the tongs come back where the next line's finger can
// take them.
TEST(FryDishObjTest, TongsLetGoOverTheScreensEdgeComeBackWithinReach) {
    GameHarness h{atScene(5)};
    h.advance(0.4);
    ASSERT_TRUE(
        playUntil(h, [&] { return h.get<FryDishObj>(std::string(POT) + "/FryDishObj").actType() == 1; }));
    auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
    h.drag({tongs.x() + 60, tongs.y() - 76}, {40, 795}, 0.5);
    const nlohmann::json e = h.events("expect").back();
    ASSERT_EQ(e["what"], "drag");
    const eng::Point grab = {e["path"][0][0].get<float>(), e["path"][0][1].get<float>()};
    EXPECT_LE(grab.y, InGame::TOOL_REACH.bottom());
    const eng::DisplayObject* hit = h.app().stage().hitTest(grab);
    ASSERT_NE(hit, nullptr);
    bool onTongs = false;
    for (const eng::DisplayObject* o = hit; o; o = o->parent()) onTongs |= o == &tongs;
    EXPECT_TRUE(onTongs) << "the line's first point takes the tongs, not " << hit->describe();
}

// The pot stands in front of the cook's face: whatever the tongs cross on their way from the dish to the
// pot, finger step by finger step along the offered trip, they never draw over an eye of the cook that
// shows.
TEST(FryDishObjTest, TheTongsTripNeverCoversTheCooksEyes) {
    for (int scene : {5, 9}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h{atScene(scene)};
        h.advance(0.4);
        auto& dish = h.get<FryDishObj>(std::string(POT) + "/FryDishObj");
        ASSERT_TRUE(playUntil(h, [&] { return dish.actType() == 1; }));
        auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
        auto& cook = h.get<eng::DisplayObject>("Game/InGame/YoppaObj");
        const eng::Rect eyes = cookEyes(h);
        ASSERT_GT(eyes.width * eyes.height, 0);
        const auto path = h.events("expect").back()["path"];
        ASSERT_GT(path.size(), 10u);
        auto at = [&](size_t i) { return eng::Point{path[i][0].get<float>(), path[i][1].get<float>()}; };
        h.touch(0, eng::TouchPhase::Began, at(0).x, at(0).y);
        for (size_t i = 1; i < path.size(); ++i) {
            h.touch(0, eng::TouchPhase::Moved, at(i).x, at(i).y);
            const int n = pixelsOver(h, tongs, cook, eyes);
            if (n < 0) GTEST_SKIP() << "no renderer draws here";
            EXPECT_EQ(n, 0) << "at step " << i << " of the trip";
        }
        h.touch(0, eng::TouchPhase::Ended, at(path.size() - 1).x, at(path.size() - 1).y);
        EXPECT_EQ(h.events("fry_drop").size(), 1u) << "the offered trip carried a piece into the pot";
    }
}
