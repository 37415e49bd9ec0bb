// The kitchen's scene machine: the scene chain of a recipe, how scenes end, the plating hand-off, the
// next button, backgrounds and replay. The stations stand in by making the calls a station makes.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureSource.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace {

class InGameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(k().cScene(), 0); }
    size_t requests() { return h.events("interstitial_request").size(); }
    InGame& k() { return h.inGame(); }

    // The kitchen opened at once at the choice, as --scene 0 does.
    GameHarness h{{.scene = 0}};
};

}  // namespace

TEST_F(InGameTest, StartOfARunEntersTheChoiceAndAsksForAnInterstitialWithCertainty) {
    EXPECT_EQ(k().cScene(), 0);
    auto reqs = h.events("interstitial_request");
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0]["chance"], 1);
    EXPECT_TRUE(h.get("Game/InGame/bgT").visible());
    EXPECT_TRUE(h.get("Game/InGame/table").visible());
    EXPECT_FALSE(h.get("Game/InGame/YoppaObj").visible());
    EXPECT_FALSE(h.get("Game/InGame/board").visible());
}

TEST_F(InGameTest, BoardFollowsTheTable) {
    k().select(0);
    EXPECT_FALSE(h.get("Game/InGame/board").visible());
    k().moveScene(2);
    EXPECT_TRUE(h.get("Game/InGame/board").visible());
    k().moveScene(5);
    EXPECT_FALSE(h.get("Game/InGame/board").visible());
    k().moveScene(6);  // left as it was
    EXPECT_FALSE(h.get("Game/InGame/board").visible());
}

// How a scene ends: nextScene moves at once with no celebration and no interstitial; clearScene celebrates
// and moves 2.2 s later (3 s from a plating scene), to the target scene when one is given (plating ignores
// it), and asks for an interstitial with the move, except after the very first scene of the game.
TEST_F(InGameTest, SceneEndingsMoveWhenAndWhereTheySay) {
    enum class Call { Next, Clear, ClearTo };
    struct Case {
        int from;
        Call call;
        int target;
        int to;
        double after;  // seconds until the move
        bool request;
    };
    const std::vector<Case> cases = {
        {13, Call::Next, -1, 14, 0, false},     // flour hands over to the egg
        {1, Call::Clear, -1, 2, 2.2, false},    // the first scene is spared the interstitial
        {12, Call::Clear, -1, 13, 2.2, true},   // every other clear may show one
        {6, Call::ClearTo, 8, 8, 2.2, true},    // a target replaces the next scene
        {28, Call::ClearTo, 3, 29, 3.0, true},  // plating moves on, whatever the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from scene " + std::to_string(c.from));
        k().select(InGame::kindOfScene(c.from));
        if (k().cScene() != c.from) k().moveScene(c.from);
        const size_t before = requests();
        if (c.call == Call::Next) k().nextScene();
        if (c.call == Call::Clear) k().clearScene();
        if (c.call == Call::ClearTo) k().clearScene(c.target);
        if (c.after > 0) {
            EXPECT_EQ(k().cScene(), c.from);
            EXPECT_TRUE(
                h.get(c.from == 28 ? "Game/InGame/SceneSuccessAni" : "Game/InGame/SceneClearAni").visible())
                << "the celebration";
            h.advance(c.after - 0.1);
            EXPECT_EQ(k().cScene(), c.from) << "not before its time";
            EXPECT_EQ(requests(), before);
            h.advance(0.2);
        }
        EXPECT_EQ(k().cScene(), c.to);
        if (c.after == 0) {
            h.advance(3.5);
            EXPECT_FALSE(h.get("Game/InGame/SceneClearAni").visible()) << "no celebration";
        }
        ASSERT_EQ(requests(), before + (c.request ? 1 : 0));
        if (c.request) {
            auto request = h.events("interstitial_request").back();
            EXPECT_EQ(request["chance"], -1);
            // The move is made first, then the request, in the same moment.
            EXPECT_DOUBLE_EQ(request["t"].get<double>(), h.events("scene").back()["t"].get<double>());
        }
        h.advance(3.5);  // whatever the ending left running has run out
        EXPECT_EQ(k().cScene(), c.to) << "one ending, one move";
    }
}

TEST_F(InGameTest, PlatingNextButtonCelebratesThenOpensTheEndingAfterThreeSeconds) {
    k().select(0);
    k().moveScene(10);
    EXPECT_TRUE(h.get("Game/InGame/MeatObj").visible());
    k().showDecoMenu();
    k().showDecoMenu();  // a second show attaches no second handler
    auto* next = &h.get("Game/InGame/nextBtn");
    ASSERT_TRUE(next->visible());
    size_t before = requests();
    h.advance(0.4);  // past the scene's opening wipe
    h.tap(400, 690);
    EXPECT_FALSE(next->visible());
    h.advance(2.5);
    EXPECT_EQ(k().cScene(), 10);
    h.advance(0.6);
    EXPECT_EQ(k().cScene(), 11);
    EXPECT_EQ(requests(), before + 1);
    auto sounds = h.events("sound");
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](auto& s) { return s["name"] == "csound8"; }));
    h.advance(5);
    EXPECT_EQ(k().cScene(), 11);  // one tap cleared one scene
}

TEST_F(InGameTest, LandscapeBackgroundStandsUprightAndReplacesTheLast) {
    auto wide = eng::Graphics::createTexture(eng::Bitmap(800, 600, 0x336699FF));
    auto tall = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x993366FF));
    k().setBg(tall->fullTexture());
    k().setBg(wide->fullTexture());
    auto* bg = &h.get<eng::Image>("Game/InGame/bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(k().childAt(0), bg);
    EXPECT_FLOAT_EQ(bg->rotation(), 90);
    EXPECT_FLOAT_EQ(bg->pivotX(), 400);
    EXPECT_FLOAT_EQ(bg->pivotY(), 300);
    EXPECT_FLOAT_EQ(bg->x(), 240);
    EXPECT_FLOAT_EQ(bg->y(), 400);
    int bgs = 0;
    for (size_t i = 0; i < k().numChildren(); ++i) bgs += k().childAt(i)->name() == "bg";
    EXPECT_EQ(bgs, 1);
    EXPECT_FALSE(h.get("Game/InGame/bgT").visible());
    EXPECT_FALSE(h.get("Game/InGame/table").visible());
    k().unsetBg();
    EXPECT_EQ(h.find("Game/InGame/bg"), nullptr);
}

TEST_F(InGameTest, ReplayReturnsToTheChoiceWithWallAndTable) {
    k().select(0);
    k().moveScene(11);
    auto tall = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x993366FF));
    k().setBg(tall->fullTexture());
    k().unsetBg();
    k().disposeTemporarily();
    k().initialize();
    EXPECT_EQ(k().cScene(), 0);
    EXPECT_TRUE(h.get("Game/InGame/bgT").visible());
    EXPECT_TRUE(h.get("Game/InGame/table").visible());
    EXPECT_FALSE(h.get("Game/InGame/YoppaObj").visible());
}

TEST_F(InGameTest, ASceneOutsideTheTableOnlyPlaysTheWipe) {
    k().select(0);
    k().moveScene(30);
    EXPECT_EQ(k().cScene(), 30);
    EXPECT_EQ(h.events("scene").back()["n"], 30);
}

TEST_F(InGameTest, TouchArrowFadesInAndOutAndAnEarlyShowEndsWithThePendingRemoval) {
    auto* arrow = &h.get("Game/InGame/TouchArrowAni");
    ASSERT_NE(arrow, nullptr);
    k().showTouchArrow(240, 340, 30, 0.2f);
    EXPECT_TRUE(arrow->visible());
    EXPECT_FLOAT_EQ(arrow->rotation(), 30);
    EXPECT_FLOAT_EQ(arrow->x(), 240);
    h.advance(0.1);
    EXPECT_GT(arrow->alpha(), 0.f);
    EXPECT_LT(arrow->alpha(), 1.f);
    h.advance(0.15);
    EXPECT_FLOAT_EQ(arrow->alpha(), 1);

    k().hideTouchArrow(0.2f);
    h.advance(0.1);
    k().showTouchArrow(100, 100, 0, 0);  // shown again before the removal falls due
    EXPECT_FLOAT_EQ(arrow->alpha(), 1);
    h.advance(0.15);
    EXPECT_FALSE(arrow->visible());  // the earlier removal ends it
}

// --scene: the kitchen opens at once at the scene asked for, with the cook of the recipe it belongs to.
TEST(InGameStartScene, OpensTheSceneAtOnceWithItsRecipe) {
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {11, 0}, {12, 1}, {18, 1}, {21, 2}, {29, 2}};
    for (auto [scene, kind] : cases) {
        GameHarness::Options o;
        o.scene = scene;
        GameHarness h(o);
        EXPECT_EQ(h.inGame().cScene(), scene);
        EXPECT_EQ(h.inGame().kind(), kind) << "scene " << scene;
        EXPECT_EQ(h.firstTime("screen", "name", "intro"), -1) << "no title on a direct start";
        EXPECT_LT(h.firstTime("scene", "n", scene), 1.0) << "no logo wait on a direct start";
        EXPECT_TRUE(h.get("Game/InGame/YoppaObj").visible()) << "scene " << scene;
    }
}

// The harness's object gestures reach the game as a child's finger does: a tap on the card picks it, and
// a stroke makes a move every frame along the way.
TEST(InGameStartScene, HarnessGesturesReachTheCards) {
    GameHarness::Options o;
    o.scene = 0;
    GameHarness h(o);
    h.advance(1.5);
    size_t framesBefore = h.app().frameCount();
    h.stroke({{10, 10}, {10, 110}, {110, 110}}, 0.5);
    EXPECT_EQ(h.app().frameCount() - framesBefore, 32u) << "press, 30 moves, lift";
    h.tapOn("Game/InGame/ChoiceObj/menu1");
    h.advance(1.5);
    EXPECT_EQ(h.inGame().kind(), 1);
    EXPECT_EQ(h.inGame().cScene(), 12);
}
