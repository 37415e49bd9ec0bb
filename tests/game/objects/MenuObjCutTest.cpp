// The cutting station played as a child plays it: every cutting scene from its start to the clear, driven
// only by the gestures the station's expect lines ask for; and the station's own timing between steps,
// the knife fade before the meat animation, the seasoning places per recipe and the end of a scene.
#include "game/objects/MenuObjCut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "game/objects/ani/StepAni.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;
using nlohmann::json;

namespace {

const std::string STATION = "Game/InGame/MenuObjCut";

eng::Point point(const json& p) {
    return {p[0].get<float>(), p[1].get<float>()};
}

// One finger follows the expect line's path: pressed at the first point, moved through the others a frame
// apart (the whole path `repeat` times), held `hold` seconds, lifted at the last point.
void perform(GameHarness& h, const json& e) {
    const json& path = e["path"];
    if (path.empty()) return;
    const int repeat = std::max(1, e.value("repeat", 1));
    h.touch(0, eng::TouchPhase::Began, point(path[0]).x, point(path[0]).y);
    for (int r = 0; r < repeat; ++r)
        for (size_t i = (r == 0 ? 1 : 0); i < path.size(); ++i)
            h.touch(0, eng::TouchPhase::Moved, point(path[i]).x, point(path[i]).y);
    if (e.value("hold", 0.0) > 0) h.advance(e.value("hold", 0.0));
    const eng::Point last = point(path.back());
    h.touch(0, eng::TouchPhase::Ended, last.x, last.y);
}

struct Play {
    std::vector<std::string> gestures;  // the `what` of every gesture made
    bool done = false;                  // the goal was reached in time
};

struct PlayOptions {
    std::string midShot;  // a screen to save before the `shotAt`-th gesture
    size_t shotAt = 2;
    std::function<void()> eachFrame = {};  // runs once per frame, for watching the board
};

// Plays the running scene from the log alone until `goal` holds: each new expect line is answered once
// with the gesture it asks for.
Play playUntil(GameHarness& h, const std::function<bool()>& goal, double limit, const PlayOptions& o = {}) {
    Play play;
    size_t seen = 0;
    const double end = h.now() + limit;
    while (h.now() < end) {
        if (goal()) {
            play.done = true;
            break;
        }
        if (o.eachFrame) o.eachFrame();
        const json* latest = nullptr;
        size_t count = 0;
        for (const json& e : h.events())
            if (e.value("ev", "") == "expect") {
                latest = &e;
                ++count;
            }
        const bool fresh = count > seen;
        seen = count;
        if (fresh && latest->value("what", "") != "none") {
            const json e = *latest;
            if (!o.midShot.empty() && play.gestures.size() == o.shotAt) h.shootIfAsked(o.midShot);
            play.gestures.push_back(e.value("what", ""));
            perform(h, e);
        }
        h.frames(1);
    }
    return play;
}

// Plays the running cutting scene until the station clears it.
Play playToClear(GameHarness& h, int scene, double limit, const PlayOptions& o = {}) {
    return playUntil(
        h, [&] { return h.firstTime("cut_clear", "scene", scene) >= 0; }, limit, o);
}

// Plays until the board has finished its first ingredient; answers when that was.
double playFirstIngredient(GameHarness& h) {
    Play play = playUntil(
        h, [&] { return !h.events("cut_done").empty(); }, 40);
    EXPECT_TRUE(play.done) << "the first ingredient was never finished";
    return play.done ? h.events("cut_done").front().value("t", -1.0) : -1;
}

std::vector<std::string> stepsLogged(GameHarness& h, int scene) {
    std::vector<std::string> out;
    for (const json& e : h.events("cut_step"))
        if (e.value("scene", -1) == scene) out.push_back(e.value("step", ""));
    return out;
}

struct SceneCase {
    int scene;
    std::vector<std::string> steps;
    const char* lastShown;  // what stays on the board at the clear (a name under the station)
};

const SceneCase SCENES[] = {
    {1, {"SLICE_MEAT", "ANI_MEAT", "ANI_SOLT", "ANI_PEPPER"}, "PepperAni"},
    {6, {"CABBAGE", "MINI_TOMATO", "MINI_TOMATO", "MINI_TOMATO", "CUCUMBER", "HERB"}, "body_HERB"},
    {8, {"POTATO_FRY"}, "cutBody_POTATO_FRY"},
    {12, {"SLICE_CMEAT", "ANI_CMEAT", "ANI_CSOLT", "ANI_CPEPPER"}, "PepperAni"},
    {17, {"ONION", "MUSHROOM", "CARROT", "POTATO"}, "cutBody_POTATO"},
    {21, {"SLICE_FMEAT", "ANI_FMEAT", "ANI_FSOLT", "ANI_FPEPPER"}, "PepperAni"},
    {26, {"ONION", "EGG", "CRUSH_EGG", "CUCUMBER", "CRUSH_CUCUMBER"}, "body_CRUSH_CUCUMBER"},
};

// Finds a display object by name anywhere under `root`.
eng::DisplayObject* findUnder(eng::DisplayObject* root, const std::string& name) {
    if (root->name() == name) return root;
    if (auto* c = dynamic_cast<eng::Container*>(root))
        for (size_t i = 0; i < c->numChildren(); ++i)
            if (eng::DisplayObject* hit = findUnder(c->childAt(i), name)) return hit;
    return nullptr;
}

}  // namespace

TEST(MenuObjCutTest, EveryCuttingScenePlaysFromItsStartToTheClear) {
    for (const SceneCase& c : SCENES) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        GameHarness h(GameHarness::Options{.scene = c.scene});
        auto& station = h.get<MenuObjCut>(STATION);
        const double start = sceneTime(h, c.scene);
        // The first step is an ingredient, presented at once.
        ASSERT_FALSE(h.events("cut_present").empty());
        EXPECT_NEAR(h.events("cut_present").front().value("t", -1.0), start, 2 * FRAME);
        EXPECT_TRUE(station.visible());

        const std::string name = "cut_scene" + std::to_string(c.scene);
        Play play = playToClear(h, c.scene, 150, {.midShot = name + "_mid"});
        if (!play.done) {
            for (const json& e : h.events())
                if (e.value("ev", "") != "sound") std::cerr << e.dump() << "\n";
        }
        ASSERT_TRUE(play.done) << "gestures made: " << play.gestures.size();
        EXPECT_EQ(stepsLogged(h, c.scene), c.steps);
        h.shootIfAsked(name + "_end");
        // What the child did last stays on the board during the success animation.
        h.advance(1);
        eng::DisplayObject* last = findUnder(&station, c.lastShown);
        ASSERT_TRUE(last) << c.lastShown;
        EXPECT_TRUE(last->visible()) << c.lastShown;
        if (auto* clip = dynamic_cast<eng::MovieClip*>(last)) {
            EXPECT_EQ(clip->currentFrame(), clip->numFrames() - 1) << c.lastShown;
        }
        // The kitchen moves on 2.2 s after the clear and the station is put away.
        const double cleared = h.firstTime("cut_clear", "scene", c.scene);
        ASSERT_TRUE(h.advanceUntil([&] { return sceneTime(h, c.scene + 1) >= 0; }, 3));
        EXPECT_NEAR(sceneTime(h, c.scene + 1) - cleared, 2.2, 2 * FRAME);
        h.advance(0.5);
        EXPECT_FALSE(station.visible());
        for (int code : {MenuObjCut::ANI_MEAT, MenuObjCut::ANI_CMEAT, MenuObjCut::ANI_FMEAT,
                         MenuObjCut::ANI_SOLT, MenuObjCut::ANI_PEPPER})
            EXPECT_FALSE(station.wrapper(code)->visible());
    }
}

TEST(MenuObjCutTest, SeasoningTapsArePlacedForEachRecipe) {
    // recipe's meat scene → where the salt and the pepper invite their taps
    struct Row {
        int scene;
        eng::Point salt, pepper;
        int meatTaps;
    };
    const Row rows[] = {
        {1, {350, 180}, {375, 190}, 6}, {12, {330, 170}, {355, 170}, 7}, {21, {330, 170}, {355, 170}, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE("scene " + std::to_string(r.scene));
        GameHarness h(GameHarness::Options{.scene = r.scene});
        Play play = playToClear(h, r.scene, 60);
        ASSERT_TRUE(play.done);
        // The taps of the animations, in order: meat, then three salt, then three pepper.
        std::vector<eng::Point> taps;
        bool afterMeat = false;
        for (const json& e : h.events()) {
            if (e.value("ev", "") == "cut_step" && e.value("step", "").rfind("ANI_", 0) == 0)
                afterMeat = true;
            if (afterMeat && e.value("ev", "") == "expect" && e.value("what", "") == "tap")
                taps.push_back(point(e["path"][0]));
        }
        ASSERT_EQ(taps.size(), static_cast<size_t>(r.meatTaps + 6));
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(taps[r.meatTaps + i].x, r.salt.x);
            EXPECT_FLOAT_EQ(taps[r.meatTaps + i].y, r.salt.y);
            EXPECT_FLOAT_EQ(taps[r.meatTaps + 3 + i].x, r.pepper.x);
            EXPECT_FLOAT_EQ(taps[r.meatTaps + 3 + i].y, r.pepper.y);
        }
    }
}

TEST(MenuObjCutTest, MovingOnHidesAfterHalfASecondAndStartsTheNextStepAfter07) {
    GameHarness h(GameHarness::Options{.scene = 6});
    auto& station = h.get<MenuObjCut>(STATION);
    const double done = playFirstIngredient(h);
    ASSERT_GE(done, 0);
    eng::MovieClip* cabbage = station.bodyOf(CutTemplete::CABBAGE);
    ASSERT_TRUE(cabbage);
    EXPECT_EQ(station.stepsLeft().size(), 4u);  // the tomato is already taken off the list
    advanceTo(h, done, 0.5 - 2 * FRAME);
    EXPECT_TRUE(cabbage->visible());
    advanceTo(h, done, 0.5 + FRAME);
    EXPECT_FALSE(cabbage->visible());
    ASSERT_TRUE(h.advanceUntil([&] { return h.events("cut_present").size() == 2; }, 1));
    EXPECT_NEAR(h.events("cut_present")[1].value("t", -1.0) - done, 0.7, 2 * FRAME);
    EXPECT_EQ(h.events("cut_present")[1].value("ingredient", ""), "MINI_TOMATO");
}

TEST(MenuObjCutTest, TheKnifeFadesOutForTheMeatAnimationAndGoesHome) {
    GameHarness h(GameHarness::Options{.scene = 1});
    auto& station = h.get<MenuObjCut>(STATION);
    auto& knife = h.get<eng::MovieClip>(STATION + "/knife");
    const double done = playFirstIngredient(h);
    ASSERT_GE(done, 0);
    StepAni* meat = station.wrapper(MenuObjCut::ANI_MEAT);
    advanceTo(h, done, 0.7 - 2 * FRAME);
    EXPECT_FALSE(meat->visible());
    EXPECT_FLOAT_EQ(knife.alpha(), 1);
    advanceTo(h, done, 0.7 + FRAME);
    EXPECT_TRUE(meat->visible());
    EXPECT_EQ(meat->step(), 1);
    advanceTo(h, done, 0.9 + 2 * FRAME);
    EXPECT_FLOAT_EQ(knife.alpha(), 0);
    EXPECT_FLOAT_EQ(knife.x(), CutTemplete::KNIFE_X);
    EXPECT_FLOAT_EQ(knife.y(), CutTemplete::KNIFE_Y);
    EXPECT_FLOAT_EQ(knife.rotation(), 0);
    EXPECT_FLOAT_EQ(meat->x(), 80);
    EXPECT_FLOAT_EQ(meat->y(), 370);

    // At the next cutting scene the knife slides in again from beyond the right edge.
    ASSERT_TRUE(playToClear(h, 1, 40).done);
    ASSERT_TRUE(h.advanceUntil([&] { return sceneTime(h, 2) >= 0; }, 3));
    h.inGame().moveScene(6);
    h.frames(1);
    EXPECT_TRUE(knife.visible());
    EXPECT_GT(knife.x(), 480);
    h.advance(CutTemplete::KNIFE_IN_TIME + 0.1);
    EXPECT_FLOAT_EQ(knife.x(), CutTemplete::KNIFE_X);
    EXPECT_FLOAT_EQ(knife.alpha(), 1);
}

TEST(MenuObjCutTest, EachOfTheThreeTomatoesStartsWhole) {
    GameHarness h(GameHarness::Options{.scene = 6});
    auto& station = h.get<MenuObjCut>(STATION);
    eng::MovieClip* tomato = station.bodyOf(CutTemplete::MINI_TOMATO);
    eng::MovieClip* cut = station.cutBodyOf(CutTemplete::MINI_TOMATO);
    ASSERT_TRUE(tomato && cut);
    size_t presented = 0;
    int whole = 0, lastFrameBefore = 0;
    Play play = playToClear(h, 6, 150, {.eachFrame = [&] {
                                auto shown = h.events("cut_present");
                                if (tomato->visible() && tomato->currentFrame() > 0)
                                    lastFrameBefore = tomato->currentFrame();
                                if (shown.size() == presented) return;
                                presented = shown.size();
                                if (shown.back().value("ingredient", "") != "MINI_TOMATO") return;
                                // Presented this frame: the whole tomato, no cut tomato left from the pass
                                // before.
                                if (tomato->visible() && tomato->currentFrame() == 0 && !cut->visible())
                                    ++whole;
                            }});
    ASSERT_TRUE(play.done);
    EXPECT_EQ(whole, 3);
    EXPECT_EQ(lastFrameBefore, tomato->numFrames() - 1);  // each pass was tapped through to the end
}

TEST(MenuObjCutTest, OnlyTheCuttingScenesStartAScript) {
    GameHarness h(GameHarness::Options{.scene = 2});
    auto& station = h.get<MenuObjCut>(STATION);
    station.init(2);
    station.init(0);
    station.init(30);
    h.frames(2);
    EXPECT_FALSE(station.visible());
    EXPECT_TRUE(h.events("cut_scene").empty());
    EXPECT_TRUE(h.events("cut_present").empty());
    for (int scene : {1, 6, 8, 12, 17, 21, 26}) EXPECT_FALSE(MenuObjCut::stepsOf(scene).empty()) << scene;
}

// When the row cut is offered the knife waits at home whole on the stage, handle and all, so a child sees
// what to take.
TEST(MenuObjCutTest, TheRowCutKnifeWaitsWholeOnTheStage) {
    for (int scene : {12, 21}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h(atScene(scene));
        auto& knife = h.get<eng::MovieClip>(STATION + "/knife");
        ASSERT_TRUE(h.advanceUntil(
            [&] { return !h.events("expect").empty() && h.events("expect").back()["what"] == "row"; }, 3));
        EXPECT_EQ(knife.currentFrame(), 0) << "the row-cut look";
        EXPECT_FLOAT_EQ(knife.x(), CutTemplete::KNIFE_X);
        EXPECT_FLOAT_EQ(knife.y(), CutTemplete::KNIFE_Y);
        const eng::Rect at = knife.bounds(nullptr);
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.right(), 480) << "part of the knife lies beyond the right edge";
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.bottom(), 800);
        const int drawn = pixelsDrawnBy(h, knife, {at.x, at.y, std::min(at.width, 480 - at.x), at.height});
        if (drawn < 0) GTEST_SKIP() << "no renderer draws here";
        EXPECT_GT(drawn, 2000) << "the knife is drawn where it waits";
        h.shootIfAsked("row_knife_" + std::to_string(scene));
    }
}

// The knife of the meat animations scores the meat in front of the cook without lying across the cook's
// eyes, from its entry to its last mark.
TEST(MenuObjCutTest, TheScoringKnifeLeavesTheCooksEyesClear) {
    struct Case {
        int scene, wrapper;
        const char* after;  // the step that follows the scoring
    };
    for (const Case c :
         {Case{1, MenuObjCut::ANI_MEAT, "ANI_SOLT"}, Case{12, MenuObjCut::ANI_CMEAT, "ANI_CSOLT"}}) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        GameHarness h(atScene(c.scene));
        const eng::Rect eyes = cookEyes(h);
        StepAni* meat = h.get<MenuObjCut>(STATION).wrapper(c.wrapper);
        ASSERT_TRUE(meat);
        int samples = 0, covered = 0, frame = 0;
        PlayOptions o;
        o.eachFrame = [&] {
            // The knife comes in with the second step and waits over each mark until it is scored.
            if (++frame % 6 != 0 || !meat->visible() || meat->step() < 2) return;
            const int n = pixelsDrawnBy(h, *meat, eyes);
            if (n < 0) return;
            ++samples;
            if (n > 0) ++covered;
            if (n > 0 && covered == 1) h.shootIfAsked("scoring_knife_" + std::to_string(c.scene));
        };
        ASSERT_TRUE(playUntil(
                        h, [&] { return h.firstTime("cut_step", "step", c.after) >= 0; }, 40, o)
                        .done);
        if (samples == 0) GTEST_SKIP() << "no renderer draws here";
        EXPECT_EQ(covered, 0) << "of " << samples << " looks at the scoring";
    }
}
