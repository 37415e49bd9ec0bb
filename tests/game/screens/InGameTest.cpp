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
    void SetUp() override { h.goToKitchen(); }

    std::vector<nlohmann::json> scenesSince(size_t from) {
        auto all = h.events("scene");
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    size_t requests() { return h.events("interstitial_request").size(); }
    InGame& k() { return h.inGame(); }

    GameHarness h;
};

}  // namespace

TEST_F(InGameTest, StartOfARunEntersTheChoiceAndAsksForAnInterstitialWithCertainty) {
    EXPECT_EQ(k().cScene(), 0);
    auto reqs = h.events("interstitial_request");
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0]["chance"], 1);
    EXPECT_TRUE(h.find("Game/InGame/bgT")->visible());
    EXPECT_TRUE(h.find("Game/InGame/table")->visible());
    EXPECT_FALSE(h.find("Game/InGame/YoppaObj")->visible());
    EXPECT_FALSE(h.find("Game/InGame/board")->visible());
}

TEST_F(InGameTest, RecipeOneSceneChainAndStationArguments) {
    size_t mark = h.events("scene").size();
    k().select(1);
    EXPECT_EQ(k().cScene(), 12);
    EXPECT_TRUE(h.find("Game/InGame/YoppaObj")->visible());
    // Each station reports its end the way its scene does.
    k().clearScene();  // 12 cutting
    h.advance(2.3);
    k().nextScene();   // 13 flour
    k().nextScene();   // 14 egg
    k().clearScene();  // 15 crumbs
    h.advance(2.3);
    k().clearScene();  // 16 frying
    h.advance(2.3);
    k().clearScene();  // 17 cutting the curry vegetables
    h.advance(2.3);
    k().clearScene();  // 18 the curry
    h.advance(2.3);
    auto scenes = scenesSince(mark);
    const std::vector<std::tuple<int, std::string, int>> expected = {
        {12, "MenuObjCut", 12},   {13, "MenuObjBatter", 3}, {14, "MenuObjMixMeat", 2},
        {15, "MenuObjBatter", 5}, {16, "MenuObjRange", 16}, {17, "MenuObjCut", 17},
        {18, "MenuObjRange", 18}, {19, "MenuObjDeco", 19}};
    ASSERT_EQ(scenes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scenes[i]["n"], std::get<0>(expected[i]));
        EXPECT_EQ(scenes[i]["station"], std::get<1>(expected[i]));
        EXPECT_EQ(scenes[i]["arg"], std::get<2>(expected[i]));
    }
    EXPECT_TRUE(h.find("Game/InGame/CMeatObj")->visible());
}

TEST_F(InGameTest, BoardFollowsTheTable) {
    k().select(0);
    EXPECT_FALSE(h.find("Game/InGame/board")->visible());
    k().moveScene(2);
    EXPECT_TRUE(h.find("Game/InGame/board")->visible());
    k().moveScene(5);
    EXPECT_FALSE(h.find("Game/InGame/board")->visible());
    k().moveScene(6);  // left as it was
    EXPECT_FALSE(h.find("Game/InGame/board")->visible());
}

TEST_F(InGameTest, FlourPassesToEggWithoutAnimationOrRequest) {
    k().select(1);
    k().moveScene(13);
    size_t before = requests();
    k().nextScene();
    EXPECT_EQ(k().cScene(), 14);
    h.advance(3.5);
    EXPECT_EQ(requests(), before);
    EXPECT_FALSE(h.find("Game/InGame/SceneClearAni")->visible());
}

TEST_F(InGameTest, ClearingSceneOneMovesOnWithoutAnInterstitialRequest) {
    k().select(0);
    size_t before = requests();
    k().clearScene();
    h.advance(2.1);
    EXPECT_EQ(k().cScene(), 1);
    h.advance(0.2);
    EXPECT_EQ(k().cScene(), 2);
    EXPECT_EQ(requests(), before);
}

TEST_F(InGameTest, ClearingSceneTwelveMakesTheRequestWithTheMove) {
    k().select(1);
    size_t before = requests();
    k().clearScene();
    h.advance(2.1);
    EXPECT_EQ(requests(), before);
    h.advance(0.2);
    EXPECT_EQ(k().cScene(), 13);
    ASSERT_EQ(requests(), before + 1);
    EXPECT_EQ(h.events("interstitial_request").back()["chance"], -1);
    // The move is made first, then the request, in the same moment.
    EXPECT_DOUBLE_EQ(h.events("interstitial_request").back()["t"].get<double>(),
                     h.events("scene").back()["t"].get<double>());
}

TEST_F(InGameTest, ATargetSceneReplacesTheNextOne) {
    k().select(0);
    k().moveScene(6);
    k().clearScene(8);
    h.advance(2.3);
    EXPECT_EQ(k().cScene(), 8);
}

TEST_F(InGameTest, PlatingNextButtonCelebratesThenOpensTheEndingAfterThreeSeconds) {
    k().select(0);
    k().moveScene(10);
    EXPECT_TRUE(h.find("Game/InGame/MeatObj")->visible());
    k().showDecoMenu();
    k().showDecoMenu();  // a second show attaches no second handler
    auto* next = h.find("Game/InGame/nextBtn");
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

TEST_F(InGameTest, PlatingIgnoresATarget) {
    k().select(2);
    k().moveScene(28);
    k().clearScene(3);
    h.advance(3.1);
    EXPECT_EQ(k().cScene(), 29);
}

TEST_F(InGameTest, LandscapeBackgroundStandsUprightAndReplacesTheLast) {
    auto wide = eng::Graphics::createTexture(eng::Bitmap(800, 600, 0x336699FF));
    auto tall = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x993366FF));
    k().setBg(tall->fullTexture());
    k().setBg(wide->fullTexture());
    auto* bg = h.find<eng::Image>("Game/InGame/bg");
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
    EXPECT_FALSE(h.find("Game/InGame/bgT")->visible());
    EXPECT_FALSE(h.find("Game/InGame/table")->visible());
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
    EXPECT_TRUE(h.find("Game/InGame/bgT")->visible());
    EXPECT_TRUE(h.find("Game/InGame/table")->visible());
    EXPECT_FALSE(h.find("Game/InGame/YoppaObj")->visible());
}

TEST_F(InGameTest, ASceneOutsideTheTableOnlyPlaysTheWipe) {
    k().select(0);
    k().moveScene(30);
    EXPECT_EQ(k().cScene(), 30);
    EXPECT_EQ(h.events("scene").back()["n"], 30);
}

TEST_F(InGameTest, TouchArrowFadesInAndOutAndAnEarlyShowEndsWithThePendingRemoval) {
    auto* arrow = h.find("Game/InGame/TouchArrowAni");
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
