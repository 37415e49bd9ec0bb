// Each recipe played whole from the logo, every station with a child's gestures computed from what is on
// screen (LayoutChild.h), never from the game's `expect` lines: the title, the recipe card, every scene of
// the recipe in the order of the scene table, the plating and a decoration, the ending with its bites, and
// play again back at the recipe choice. The scene sequence and the delays between a scene's end and the
// next scene (the clear animation's, the success animation's, none for a scene passed on at once) are read
// from the simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/screens/InGame.h"
#include "tests/game/screens/LayoutChild.h"
#include "tests/harness/GameHarness.h"

namespace {

using layout_child::Child;
using layout_child::K;

// The gestures a child makes in each station scene, each kind once in the order first made.
using Gestures = std::vector<std::string>;
const Gestures FLOUR = {"tap the tray", "tap the flour bag"};
const Gestures EGG = {"tap an egg", "the whisk in the bowl", "tap the tray"};
const Gestures FRY = {"hold the knob", "tap oilBottle", "the tongs"};
const Gestures PLATING = {"tap the ladle", "tap the decoration menu", "tap a decoration",
                          "tap the next button"};
Gestures crumbs(const std::string& cutlet) {
    return {"tap the tray", "tap the cutlet in the crumbs " + cutlet};
}

struct Station {
    int scene;
    Gestures gestures;
};
struct Recipe {
    int card;
    std::vector<Station> stations;  // from the first scene to the plating
    int ending;
    std::vector<int> passedOn;  // scenes that end at once, without the clear animation
    const char* plate;
    const char* lang;
    bool soundOff = false;  // switched off on the title: no sound, and the stations go on all the same
};
const std::vector<Station> RECIPE0 = {
    {1, {"chop", "tap the touch arrow"}},
    {2, FLOUR},
    {3, EGG},
    {4, crumbs("meat")},
    {5, FRY},
    {6, {"chop", "tap body_MINI_TOMATO"}},
    {7, {"tap the tray", "tap the sauce bottle"}},
    {8, {"peel", "chop"}},
    {9, FRY},
    {10, PLATING},
};
const Recipe RECIPES[] = {
    {0, RECIPE0, 11, {2, 3}, "MeatObj", "en"},
    {1,
     {{12, {"row cut", "tap the touch arrow"}},
      {13, FLOUR},
      {14, EGG},
      {15, crumbs("cmeat")},
      {16, FRY},
      {17, {"chop", "peel"}},
      {18,
       {"hold the knob", "tap butterBody", "tap the tray", "stir the pot with handle1", "tap waterBottle",
        "tap curryBox", "stir the pot with handle2"}},
      {19, PLATING}},
     20,
     {13, 14},
     "CMeatObj",
     "en"},
    {2,
     {{21, {"row cut", "tap the touch arrow"}},
      {22, FLOUR},
      {23, EGG},
      {24, crumbs("fmeat")},
      {25, FRY},
      {26, {"chop", "tap body_EGG"}},
      {27, {"tap the tray", "tap the sauce bottle", "the spoon in the sauce bowl"}},
      {28, PLATING}},
     29,
     {22, 23},
     "FMeatObj",
     "en"},
    {0, RECIPE0, 11, {2, 3}, "MeatObj", "ko"},
};

// Every recipe once more with the sound switched off on the title.
std::vector<Recipe> allRecipes() {
    std::vector<Recipe> all(std::begin(RECIPES), std::end(RECIPES));
    for (int card = 0; card < 3; ++card) {
        Recipe quiet = RECIPES[card];
        quiet.soundOff = true;
        all.push_back(quiet);
    }
    return all;
}

constexpr double CLEAR_DELAY = 2.2;    // from the clear animation to the next scene
constexpr double SUCCESS_DELAY = 3.0;  // from the last station's success animation to the ending
constexpr double TICK = 1.0 / 60 + GameHarness::LOG_TIME_ROUNDING;

bool isPlating(int scene) {
    return scene == 10 || scene == 19 || scene == 28;
}

// Game time of the entry into scene n, or -1.
double entered(GameHarness& h, int n) {
    double t = -1;
    for (const auto& e : h.events("scene"))
        if (e.value("n", -100) == n) t = e.value("t", -1.0);
    return t;
}

// Times of a sound between t0 and t1.
std::vector<double> sounds(GameHarness& h, const std::string& name, double t0, double t1) {
    std::vector<double> out;
    for (const auto& e : h.since("sound", t0))
        if (e.value("name", "") == name && e.value("t", 0.0) <= t1) out.push_back(e.value("t", 0.0));
    return out;
}

class LayoutStations : public ::testing::TestWithParam<Recipe> {};

}  // namespace

TEST_P(LayoutStations, EveryStationOfTheRecipePlayedFromTheScreen) {
    const Recipe r = GetParam();
    GameHarness::Options o;
    o.lang = r.lang;
    o.boot = false;
    GameHarness h(o);
    ASSERT_TRUE(h.advanceUntil([&] { return h.firstTime("screen", "name", "intro") >= 0; }, 6));
    h.settleTitle();
    double quietFrom = -1;
    if (r.soundOff) {
        h.tapOn("Game/onSoundBtn");
        h.advance(0.5);
        ASSERT_TRUE(h.get("Game/offSoundBtn").visible()) << "the sound button did not switch the sound off";
        quietFrom = h.now();
    }
    h.tap(240, 400);
    ASSERT_TRUE(h.advanceUntil([&] { return h.firstTime("scene", "n", 0) >= 0; }, 6));
    const std::string card = K + "ChoiceObj/menu" + std::to_string(r.card);
    bool started = false;
    for (int i = 0; i < 12 && !started; ++i) {
        h.advance(0.5);
        h.tapOn(card);
        started = h.advanceUntil([&] { return h.inGame().cScene() == r.stations.front().scene; }, 1);
    }
    ASSERT_TRUE(started) << "the card started no recipe";

    Child child(h);
    for (size_t i = 0; i < r.stations.size(); ++i) {
        const int scene = r.stations[i].scene;
        const int following = i + 1 < r.stations.size() ? r.stations[i + 1].scene : r.ending;
        ASSERT_EQ(h.inGame().cScene(), scene);
        const double from = entered(h, scene);
        ASSERT_TRUE(child.playScene())
            << "scene " << scene << " never ended; the child's last gestures: " << child.lastGestures()
            << "\n"
            << h.dumpTree();
        ASSERT_EQ(h.inGame().cScene(), following) << "after scene " << scene;
        EXPECT_EQ(child.kindsIn(scene), r.stations[i].gestures) << "scene " << scene;
        const double next = entered(h, following);
        const auto clears = sounds(h, "SOUND_SCENE_CHANGE", from, next);
        const auto successes = sounds(h, "SOUND_COOK_COMPLETE", from, next);
        // The interstitial is asked for together with the move after a clear, except after scene 1 (the
        // one asked for at this scene's own entry belongs to the scene before).
        std::vector<double> asked;
        for (const auto& e : h.since("interstitial_request", from + GameHarness::LOG_TIME_ROUNDING))
            if (e.value("t", 0.0) <= next) asked.push_back(e.value("t", 0.0));
        if (std::find(r.passedOn.begin(), r.passedOn.end(), scene) != r.passedOn.end()) {
            EXPECT_TRUE(clears.empty() && successes.empty()) << "scene " << scene << " is passed on at once";
            EXPECT_TRUE(asked.empty()) << "scene " << scene;
            continue;
        }
        if (r.soundOff) {
            EXPECT_TRUE(clears.empty() && successes.empty()) << "a sound with the sound off, scene " << scene;
        } else if (isPlating(scene)) {
            ASSERT_EQ(successes.size(), 1u) << "scene " << scene;
            EXPECT_TRUE(clears.empty()) << "scene " << scene;
            EXPECT_NEAR(next - successes[0], SUCCESS_DELAY, TICK) << "scene " << scene;
        } else {
            ASSERT_EQ(clears.size(), 1u) << "scene " << scene;
            EXPECT_NEAR(next - clears[0], CLEAR_DELAY, TICK) << "scene " << scene;
        }
        if (scene == 1) {
            EXPECT_TRUE(asked.empty()) << "the first scene of the game is spared the interstitial";
        } else {
            ASSERT_EQ(asked.size(), 1u) << "scene " << scene;
            EXPECT_NEAR(asked[0], next, GameHarness::LOG_TIME_ROUNDING) << "scene " << scene;
        }
    }

    // The scenes the log wrote, in order: the choice, then the recipe's, each once.
    std::vector<int> scenes;
    for (const auto& e : h.events("scene")) scenes.push_back(e.value("n", -1));
    std::vector<int> wanted = {0};
    for (const Station& st : r.stations) wanted.push_back(st.scene);
    wanted.push_back(r.ending);
    EXPECT_EQ(scenes, wanted);
    // No station reported its end twice (a second report would have skipped a scene).
    EXPECT_TRUE(h.events("scene_ignored").empty()) << h.events("scene_ignored").front().dump();

    // With the sound off, no sound effect played from the tap on the button on (music keeps its place at
    // no volume).
    if (r.soundOff) {
        for (const auto& e : h.since("sound", quietFrom))
            EXPECT_EQ(e.value("name", "").rfind("music", 0), 0u) << e.dump();
    }

    // The ending: bites across the plate, then play again back at the recipe choice.
    const std::string ending = K + "EndingScreen/";
    ASSERT_TRUE(h.advanceUntil([&] { return h.get(ending + "replayBtn").visible(); }, 5));
    h.advance(1);
    const eng::Rect p = h.get(K + r.plate + "/plate").bounds(nullptr);
    for (int i = 0; i < 3; ++i) {
        h.tap(p.x + p.width * (0.35f + 0.15f * static_cast<float>(i)), p.y + p.height * 0.45f);
        h.advance(0.4);
    }
    EXPECT_FALSE(h.events("bite").empty()) << "no tap on the plate took a bite";
    const double replay = h.now();
    h.tapOn(ending + "replayBtn");
    ASSERT_TRUE(h.advanceUntil([&] { return !h.since("scene", replay).empty(); }, 10));
    EXPECT_EQ(h.since("scene", replay).front().value("n", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Recipes, LayoutStations, ::testing::ValuesIn(allRecipes()), [](const auto& info) {
    return "recipe" + std::to_string(info.param.card) + "_" + info.param.lang +
           (info.param.soundOff ? "_soundOff" : "");
});
