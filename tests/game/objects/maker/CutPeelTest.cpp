// Peeling under a child's finger: the potato's skin wiped by downward strokes of the peeler, measured on
// the 64-point lattice, with at most one peel sound per stroke.
#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ArrowObj.h"
#include "game/objects/maker/CutTemplete.h"
#include "tests/game/objects/KitchenTestUtil.h"
#include "tests/game/objects/maker/CutBoardFixture.h"

using cut_test::Board;
using T = CutTemplete;

namespace {

// The potato's skin picture: 150 x 140 with its top-left corner at (135, 370); lattice columns every
// 150 / 7 units, rows every 20.
constexpr float SKIN_X = 135, SKIN_Y = 370;

struct Peel : Board {
    eng::Point finger;

    Peel() {
        board->showFood(T::POTATO_FRY);
        h.advance(0.5);
        finger = {board->find("peeler")->x(), board->find("peeler")->y()};
        press(finger.x, finger.y);
    }
    // To (x, y) in the skin's own frame in one move.
    void to(float x, float y) {
        finger = {SKIN_X + x, SKIN_Y + y};
        move(finger.x, finger.y);
    }
    // A stroke down the skin at x from y0 to y1 (skin frame) in moves of 15 units, starting with one move
    // up or across to its top.
    void down(float x, float y0, float y1) {
        to(x, y0);
        for (float y = y0 + 15; y < y1; y += 15) to(x, y);
        to(x, y1);
    }
    size_t peelSounds() {
        return kitchen_test::soundTimes(h, "SOUND_MATERIAL_PEEL0").size() +
               kitchen_test::soundTimes(h, "SOUND_MATERIAL_PEEL1").size();
    }
    // Alpha of the skin picture's pixel at (x, y) of its own frame.
    int alphaAt(int x, int y) {
        const eng::Bitmap px = board->skinRender()->readPixels();
        return static_cast<int>(px.pixel(x, y) & 0xFF);
    }
};

}  // namespace

TEST(CutPeel, PresentsTheSkinOverThePotatoWithTheKnifeAway) {
    Peel p;
    EXPECT_EQ(p.board->step(), T::STEP_PEEL);
    EXPECT_TRUE(p.board->peelFlag());
    EXPECT_EQ(p.board->hitCnt(), 0);
    auto& skin = p.h.get<eng::Image>("TestBoard/skin");
    EXPECT_TRUE(skin.visible());
    EXPECT_FLOAT_EQ(skin.x(), SKIN_X);
    EXPECT_FLOAT_EQ(skin.y(), SKIN_Y);
    EXPECT_EQ(p.board->skinRender()->width(), 150);
    EXPECT_EQ(p.board->skinRender()->height(), 140);
    EXPECT_GT(p.alphaAt(75, 70), 200) << "the skin is drawn into the picture";
    EXPECT_TRUE(p.h.get("TestBoard/ArrowObj").visible());
    EXPECT_FLOAT_EQ(p.knife().alpha(), 0);
    EXPECT_TRUE(p.board->bodyOf(T::POTATO_FRY)->visible());
}

TEST(CutPeel, OnlyDownwardMovesWipeAndCountAndTheFirstHidesTheHint) {
    Peel p;
    p.to(60, 70);   // upward from the peeler's place, onto the skin
    p.to(100, 70);  // sideways
    EXPECT_EQ(p.board->hitCnt(), 0);
    EXPECT_GT(p.alphaAt(100, 70), 200);
    EXPECT_TRUE(p.h.get("TestBoard/ArrowObj").visible());
    p.to(300, 200);  // downward, far off the skin: wipes nothing, still hides the hint
    EXPECT_EQ(p.board->hitCnt(), 0);
    EXPECT_FALSE(p.h.get("TestBoard/ArrowObj").visible());
    p.to(64, -15);
    p.to(64, 0);  // down onto the top row: the eraser's 70 x 20 footprint takes columns 2 to 4
    EXPECT_EQ(p.board->hitCnt(), 3);
    EXPECT_EQ(p.alphaAt(64, 2), 0) << "erased where the peeler passed";
    EXPECT_GT(p.alphaAt(64, 60), 200);
}

TEST(CutPeel, OneSoundPerStrokeAndNoneOverWipedSkin) {
    Peel p;
    p.down(30, -15, 155);
    EXPECT_EQ(p.board->hitCnt(), 32) << "columns 0 to 3, every row";
    EXPECT_EQ(p.peelSounds(), 1u);
    EXPECT_FALSE(p.board->peelSoundFlag2());
    p.to(60, 155);  // sideways: the second gate stays shut
    EXPECT_FALSE(p.board->peelSoundFlag2());
    p.to(60, 100);  // upward opens it
    EXPECT_TRUE(p.board->peelSoundFlag2());
    p.down(30, -15, 155);  // the same skin again
    EXPECT_EQ(p.board->hitCnt(), 32);
    EXPECT_EQ(p.peelSounds(), 1u) << "wiped skin is silent";
    EXPECT_TRUE(p.board->peelSoundFlag2());
}

// The first gate opens when the peel sound ends: a second stroke over new skin sounds only if it has.
TEST(CutPeel, ASecondStrokeSoundsOnlyOnceTheFirstSoundHasEnded) {
    Peel p;
    p.down(30, -15, 155);
    ASSERT_EQ(p.peelSounds(), 1u);
    p.to(72, -15);  // up: the second gate opens
    const bool firstEnded = p.board->peelSoundFlag();
    p.down(72, -15, 155);  // column 4: new skin
    EXPECT_EQ(p.board->hitCnt(), 40);
    EXPECT_EQ(p.peelSounds(), firstEnded ? 2u : 1u);
    // Ending every sound ends the peel sound too; its end notice reopens the first gate.
    SoundMgr::getInstance().stopAll();
    p.h.frames(2);
    EXPECT_TRUE(p.board->peelSoundFlag());
    const size_t before = p.peelSounds();
    p.down(140, -15, 20);  // up, across, down over new skin
    EXPECT_EQ(p.peelSounds(), before + 1);
}

TEST(CutPeel, WithSoundOffTheGatesStayOpen) {
    Peel p;
    SoundMgr::getInstance().setVolume(0);
    p.down(30, -15, 155);
    EXPECT_EQ(p.board->hitCnt(), 32);
    EXPECT_TRUE(p.board->peelSoundFlag());
    EXPECT_TRUE(p.board->peelSoundFlag2());
    EXPECT_EQ(p.peelSounds(), 0u);
}

// Leaving a corner of nine points still finishes at once when the 54th goes, mid-stroke; the rest of the
// stroke moves nothing, the leftover skin vanishes and the knife stage follows 0.5 s later.
TEST(CutPeel, TheFiftyFourthPointEndsTheStageMidStroke) {
    Peel p;
    p.down(30, -15, 155);  // columns 0-3: 32
    p.h.shootIfAsked("cut_peel_32");
    p.down(72, -15, 155);  // column 4: 40
    p.to(140, -15);
    for (float y = 0; p.board->peelFlag() && y <= 90; y += 15) p.to(140, y);
    EXPECT_FALSE(p.board->peelFlag());
    const double reached = p.h.now();
    EXPECT_GE(p.board->hitCnt(), 54);
    EXPECT_LE(p.board->hitCnt(), 55);
    const float peelerX = p.board->find("peeler")->x(), peelerY = p.board->find("peeler")->y();
    p.to(140, 60);
    p.to(140, 120);
    EXPECT_FLOAT_EQ(p.board->find("peeler")->x(), peelerX) << "the peeler no longer follows";
    EXPECT_FLOAT_EQ(p.board->find("peeler")->y(), peelerY);
    EXPECT_EQ(p.alphaAt(140, 130), 0) << "the corner's skin is gone too";
    p.lift(p.finger.x, p.finger.y);
    kitchen_test::advanceTo(p.h, reached, 0.45);
    EXPECT_EQ(p.board->step(), T::STEP_PEEL);
    kitchen_test::advanceTo(p.h, reached, 0.52);
    EXPECT_EQ(p.board->step(), 0);
    EXPECT_FALSE(p.board->find("peeler")->visible());
    p.h.advance(0.5);
    EXPECT_FLOAT_EQ(p.knife().alpha(), 1) << "the knife is back for the cuts";
}

TEST(CutPeel, ElevenPointsLeftIsNotEnough) {
    Peel p;
    p.down(30, -15, 155);  // 32
    p.down(72, -15, 105);  // column 4 down to row 5: 38
    p.down(140, -15, 85);  // columns 5-7, rows 0-4: 53
    EXPECT_EQ(p.board->hitCnt(), 53);
    p.h.shootIfAsked("cut_peel_53");
    EXPECT_TRUE(p.board->peelFlag());
    EXPECT_EQ(p.board->step(), T::STEP_PEEL);
    p.down(140, 60, 100);  // row 5 of columns 5-7
    EXPECT_FALSE(p.board->peelFlag());
}

// The finger leaves the peeler with skin left (lifted, or taken off when the app went away): the board
// asks for the peeling again, starting where the peeler was left.
TEST(CutPeel, APeelerLetGoWithSkinLeftIsAskedForAgainFromWhereItLies) {
    Peel p;
    for (const bool leaveTheApp : {false, true}) {
        SCOPED_TRACE(leaveTheApp ? "taken off by leaving the app" : "lifted");
        p.press(p.finger.x, p.finger.y);
        p.down(20, 0, 40);
        const size_t lines = p.expectCount();
        if (leaveTheApp) {
            p.h.background();
            p.h.foreground();
        } else {
            p.lift(p.finger.x, p.finger.y);
        }
        ASSERT_EQ(p.expectCount(), lines + 1);
        const nlohmann::json again = p.lastExpect();
        EXPECT_EQ(again["what"], "peel");
        const eng::DisplayObject* peeler = p.board->find("peeler");
        const eng::Point at = p.board->localToGlobal({peeler->x(), peeler->y()});
        EXPECT_NEAR(again["path"][0][0].get<float>(), at.x, 1);
        EXPECT_NEAR(again["path"][0][1].get<float>(), at.y, 1);
    }
    // That line peels the potato.
    const nlohmann::json line = p.lastExpect();
    std::vector<eng::Point> path;
    for (const auto& q : line["path"]) path.push_back({q[0].get<float>(), q[1].get<float>()});
    p.follow(path);
    EXPECT_EQ(p.board->find("peeler")->touchable(), false) << "the peeling stage is over";
}
