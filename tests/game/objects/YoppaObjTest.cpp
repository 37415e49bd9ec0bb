// The cook: costumes by recipe, the eat that is not restarted, the eyes after a clap, and the cook drawn
// after the counter exactly as if the counter covered it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderTexture.h"

#include "engine/skeleton/Armature.h"
#include "game/objects/YoppaObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

namespace {

eng::Armature* part(eng::Armature* parent, const std::string& bone) {
    eng::Bone* b = parent ? parent->bone(bone) : nullptr;
    return b ? b->childArmature() : nullptr;
}

class YoppaObjTest : public ::testing::Test {
protected:
    void SetUp() override { h.advance(1.0); }
    YoppaObj* cook() { return &h.get<YoppaObj>("Game/InGame/YoppaObj"); }
    eng::Armature* eyes() { return part(cook()->armature(), "eyes"); }
    eng::Armature* eye(const char* name) { return part(eyes(), name); }
    // Until the eyes' blink that the last start of the cook played has ended.
    bool blinkDone() { return eyes()->animation().isCompleted(); }

    GameHarness h{{.scene = 0}};  // the kitchen opens at the choice at once
};

}  // namespace

TEST_F(YoppaObjTest, EachRecipeDressesEveryPartInItsCostume) {
    struct Case {
        int kind;
        const char* costume;
    };
    for (const Case c : {Case{0, "i1"}, Case{1, "i3"}, Case{2, "i2"}}) {
        SCOPED_TRACE(c.kind);
        if (c.kind > 0) h.inGame().moveScene(0), h.advance(1.0);
        h.inGame().select(c.kind);
        h.advance(0.1);
        ASSERT_TRUE(cook()->visible());
        EXPECT_EQ(cook()->armature()->animation().lastAnimationName(), "d");
        for (const char* p : YoppaObj::COSTUME_PARTS) {
            ASSERT_TRUE(part(cook()->armature(), p)) << p;
            EXPECT_EQ(part(cook()->armature(), p)->animation().lastAnimationName(), c.costume) << p;
        }
        EXPECT_EQ(eyes()->animation().lastAnimationName(), "a1");
        ASSERT_TRUE(h.advanceUntil([&] { return blinkDone(); }, 5));
        h.frames(1);
        for (const char* p : YoppaObj::EYE_PARTS) {
            ASSERT_TRUE(eye(p)) << p;
            EXPECT_EQ(eye(p)->animation().lastAnimationName(), c.costume) << p;
        }
    }
}

TEST_F(YoppaObjTest, EatIsNotRestartedWhileEatingAndReturnsToIdle) {
    h.inGame().select(0);
    h.advance(0.5);
    h.inGame().eatYoppa();
    eng::Animation& anim = cook()->armature()->animation();
    EXPECT_EQ(anim.lastAnimationName(), "eat");
    const auto generation = anim.generation();
    h.advance(0.2);
    const double into = anim.currentTime();
    h.inGame().eatYoppa();
    EXPECT_EQ(anim.generation(), generation);
    EXPECT_DOUBLE_EQ(anim.currentTime(), into);

    ASSERT_TRUE(h.advanceUntil([&] { return anim.lastAnimationName() == "d"; }, 10));
    EXPECT_EQ(cook()->current(), "d");
    h.inGame().eatYoppa();
    EXPECT_EQ(anim.lastAnimationName(), "eat");
    EXPECT_NE(anim.generation(), generation);
}

TEST_F(YoppaObjTest, AfterAClapTheClosedEyesKeepTheCostumeFrame) {
    h.inGame().select(2);
    ASSERT_TRUE(h.advanceUntil([&] { return blinkDone(); }, 5));
    h.frames(1);
    ASSERT_EQ(eye("cEyeL")->animation().lastAnimationName(), "i2");
    const auto closedL = eye("cEyeL")->animation().generation();
    const auto closedR = eye("cEyeR")->animation().generation();
    const auto openL = eye("eyeL")->animation().generation();

    cook()->ani("clap");
    h.frames(1);
    EXPECT_EQ(eyes()->animation().lastAnimationName(), "a1");
    ASSERT_TRUE(h.advanceUntil([&] { return blinkDone(); }, 5));
    h.frames(1);
    EXPECT_NE(eye("eyeL")->animation().generation(), openL);  // the open eyes were dressed again
    EXPECT_EQ(eye("eyeL")->animation().lastAnimationName(), "i2");
    EXPECT_EQ(eye("cEyeL")->animation().generation(), closedL);  // the closed eyes were left alone
    EXPECT_EQ(eye("cEyeR")->animation().generation(), closedR);
    EXPECT_EQ(eye("cEyeL")->animation().lastAnimationName(), "i2");
}

TEST_F(YoppaObjTest, TheCookMovesByElapsedTimeAndDestroyOnlyHides) {
    h.inGame().select(0);
    h.advance(0.1);
    eng::Animation& anim = cook()->armature()->animation();
    const double t = anim.currentTime();
    h.advance(0.25);
    EXPECT_NEAR(anim.currentTime() - t, 0.25, 2 * FRAME);
    cook()->destroy();
    EXPECT_FALSE(cook()->visible());
    const double t2 = anim.currentTime();
    h.advance(0.1);
    EXPECT_NE(anim.currentTime(), t2);  // its clock keeps running
}

namespace {
// The pixels of the stage drawn into a picture of the given size under `m`, nothing advancing.
eng::Bitmap drawStage(GameHarness& h, int w, int height, const eng::Matrix& m) {
    eng::RenderTexture target(w, height);
    target.clear(0x000000FF);
    target.draw(h.app().stage(), m);
    return target.readPixels();
}

int differingPixels(const eng::Bitmap& a, const eng::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}
}  // namespace

// The cook stands behind the counter. It is drawn after it (so the wall and the counter, of one atlas,
// share a call) and leaves out every pixel row the counter covers: the frame must be the one of the cook
// drawn first and covered, pixel for pixel, at whole and fractional places of the counter's top edge.
TEST(YoppaObjDrawing, DrawnAfterTheCounterTheCookShowsAsIfTheCounterCoveredIt) {
    GameHarness h{{.scene = 1}};
    h.advance(1.0);
    YoppaObj& cook = h.get<YoppaObj>("Game/InGame/YoppaObj");
    eng::Container& kitchen = h.inGame();
    eng::DisplayObject& counter = h.get("Game/InGame/table");
    ASSERT_EQ(cook.counter(), &counter);
    ASSERT_TRUE(cook.visible() && counter.visible());
    // Lowered so that much of the cook reaches below the counter's top edge and the cut matters, the
    // cutting board (which lies over that part of the counter) out of the way.
    cook.setY(cook.y() + 120);
    h.get("Game/InGame/MenuObjCut").setVisible(false);
    ASSERT_GT(cook.bounds(nullptr).bottom(), counter.bounds(nullptr).y + 10);
    ASSERT_GT(kitchen.indexOf(&cook), kitchen.indexOf(&counter));

    struct Case {
        int w, h;
        float scale, dx, dy;
    };
    for (const Case c : {Case{480, 800, 1, 0, 0}, Case{120, 200, 0.25f, 0, 0}, Case{1080, 1920, 2.25f, 0, 60},
                         Case{333, 555, 0.6937f, 0.3f, 0.41f}, Case{301, 517, 0.6271f, 0, 0.77f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Matrix m;
        m.scale(c.scale, c.scale);
        m.translate(c.dx, c.dy);
        const eng::Bitmap cut = drawStage(h, c.w, c.h, m);
        // The order the layers once had: the cook first, the counter over it, no cut.
        cook.setCounter(nullptr);
        kitchen.setChildIndex(&cook, static_cast<size_t>(kitchen.indexOf(&counter)));
        ASSERT_LT(kitchen.indexOf(&cook), kitchen.indexOf(&counter));
        const eng::Bitmap covered = drawStage(h, c.w, c.h, m);
        // And drawn after the counter without the cut: the cook shows over it (the case is not empty).
        kitchen.setChildIndex(&cook, static_cast<size_t>(kitchen.indexOf(&counter)));
        const eng::Bitmap uncut = drawStage(h, c.w, c.h, m);
        cook.setCounter(&counter);
        ASSERT_GT(kitchen.indexOf(&cook), kitchen.indexOf(&counter));
        ASSERT_EQ(cut.width(), covered.width());
        EXPECT_EQ(differingPixels(cut, covered), 0);
        EXPECT_GT(differingPixels(uncut, covered), 0);
    }
}
