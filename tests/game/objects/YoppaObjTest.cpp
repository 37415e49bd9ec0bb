// The cook: costumes by recipe, the eat that is not restarted, and the eyes after a clap.
#include <gtest/gtest.h>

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
