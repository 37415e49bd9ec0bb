// The parts of a playthrough outside the stations, played from the objects' own layout and never from the
// game's `expect` lines: from the logo through the title to each recipe's card, and each recipe's ending —
// bites taken across the plate, a saved picture read back from its file, a drawing on the canvas, back to
// main mode, and play again back at the recipe choice. Each gesture lands where the object is on screen
// (its bounds, looked up by name), so a wrong `expect` line cannot hide a broken screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace {

const std::string K = "Game/InGame/";

struct Recipe {
    int card, first, ending;
    const char* plate;
    const char* lang;
};
const Recipe RECIPES[] = {
    {0, 1, 11, "MeatObj", "en"},
    {1, 12, 20, "CMeatObj", "en"},
    {2, 21, 29, "FMeatObj", "en"},
    {0, 1, 11, "MeatObj", "ko"},
};

std::string label(const Recipe& r) {
    return "recipe" + std::to_string(r.card) + "_" + r.lang;
}

// Names of the screens and scenes in the order the log wrote them.
std::vector<std::string> screens(GameHarness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.events("screen")) out.push_back(e.value("name", ""));
    return out;
}

// Waits until the object stops moving (a card sliding in, a button growing): its bounds the same for a
// tenth of a second.
bool settled(GameHarness& h, const std::string& path, double limit = 5) {
    eng::Rect last{};
    int still = 0;
    return h.advanceUntil(
        [&] {
            const eng::Rect b = h.get(path).bounds(nullptr);
            still = (b.x == last.x && b.y == last.y && b.width == last.width && b.height == last.height)
                        ? still + 1
                        : 0;
            last = b;
            return h.get(path).visible() && still >= 6;
        },
        limit);
}

class LayoutPlaythrough : public ::testing::TestWithParam<Recipe> {};

}  // namespace

TEST_P(LayoutPlaythrough, FromTheLogoThroughTheTitleToTheRecipesFirstScene) {
    const Recipe r = GetParam();
    GameHarness::Options o;
    o.lang = r.lang;
    o.boot = false;
    GameHarness h(o);
    ASSERT_TRUE(h.advanceUntil([&] { return h.firstTime("screen", "name", "intro") >= 0; }, 6));
    EXPECT_EQ(screens(h), (std::vector<std::string>{"logo", "intro"}));
    h.settleTitle();
    // The title takes a tap anywhere on its picture: the middle of the screen.
    h.tap(240, 400);
    ASSERT_TRUE(h.advanceUntil([&] { return h.firstTime("scene", "n", 0) >= 0; }, 6)) << "no choice";
    EXPECT_EQ(screens(h), (std::vector<std::string>{"logo", "intro", "ingame"}));
    const std::string card = K + "ChoiceObj/menu" + std::to_string(r.card);
    ASSERT_TRUE(settled(h, card)) << "the card never came to rest";
    // The cards take taps once they have all arrived: a child taps again until one is taken.
    const double arrived = h.now();
    bool started = false;
    for (int i = 0; i < 6 && !started; ++i) {
        h.tapOn(card);
        started = h.advanceUntil([&] { return h.firstTime("scene", "n", r.first) >= 0; }, 1.5);
    }
    ASSERT_TRUE(started) << "the card started no recipe";
    EXPECT_LT(h.firstTime("scene", "n", r.first) - arrived, 4.5);
    EXPECT_EQ(h.inGame().cScene(), r.first);
    // Only the chosen recipe's scene came after the choice.
    std::vector<int> scenes;
    for (const auto& e : h.events("scene")) scenes.push_back(e.value("n", -1));
    EXPECT_EQ(scenes, (std::vector<int>{0, r.first}));
}

TEST_P(LayoutPlaythrough, TheEndingBitesSavesDrawsAndGoesBackToTheChoice) {
    const Recipe r = GetParam();
    GameHarness::Options o;
    o.lang = r.lang;
    o.scene = r.ending;
    GameHarness h(o);
    const std::string ending = K + "EndingScreen/";
    ASSERT_TRUE(settled(h, ending + "replayBtn"));

    // Bites across the plate: five taps spread over the middle of its bounds.
    const std::string plate = K + r.plate + "/plate";
    const eng::Rect p = h.get(plate).bounds(nullptr);
    for (int i = 0; i < 5; ++i) {
        h.tap(p.x + p.width * (0.3f + 0.1f * static_cast<float>(i)), p.y + p.height * 0.45f);
        h.advance(0.3);
    }
    const auto bites = h.events("bite");
    ASSERT_FALSE(bites.empty()) << "no tap on the plate took a bite";
    EXPECT_EQ(bites.back().value("n", 0), static_cast<int>(bites.size()));

    // Decorating: a stroke across the drawing area, then back to main mode.
    h.tapOn(ending + "decoBtn");
    h.advance(0.3);
    const eng::Rect zone = h.get(ending + "DrawTest/touchZone").bounds(nullptr);
    const float y = zone.y + zone.height * 0.3f;
    h.stroke({{zone.x + zone.width * 0.2f, y},
              {zone.x + zone.width * 0.5f, y + 40},
              {zone.x + zone.width * 0.8f, y}},
             0.5);
    const auto strokes = h.events("stroke");
    ASSERT_EQ(strokes.size(), 2u) << "the stroke across the drawing area drew nothing";
    EXPECT_EQ(strokes[0].value("phase", ""), "start");
    EXPECT_EQ(strokes[1].value("phase", ""), "end");
    h.advance(0.3);
    h.tapOn(ending + "replayBtn");  // in decorating mode it leads back to the main buttons
    h.advance(0.3);
    ASSERT_EQ(h.events("ending_mode").back().value("mode", ""), "main");

    // Saving: one picture in the pictures folder, a PNG of the whole screen that decodes.
    h.tapOn(ending + "photoBtn");
    h.advance(0.3);
    const auto saves = h.events("save");
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_TRUE(saves[0].value("ok", false));
    const auto file = h.fakes().storage.mapPhonePath(saves[0].value("path", ""));
    ASSERT_TRUE(file);
    const auto it = h.fakes().storage.files.find(*file);
    ASSERT_NE(it, h.fakes().storage.files.end()) << "no file at " << file->string();
    const auto picture = eng::Bitmap::decode(it->second);
    ASSERT_TRUE(picture) << "the saved file is no picture";
    EXPECT_GT(picture->width(), 0);
    EXPECT_GT(picture->height(), picture->width()) << "a portrait screen";

    // Play again: the ending closes and the kitchen is back at the recipe choice.
    ASSERT_TRUE(settled(h, ending + "replayBtn"));
    const double replay = h.now();
    h.tapOn(ending + "replayBtn");
    ASSERT_TRUE(h.advanceUntil(
        [&] {
            for (const auto& e : h.since("scene", replay))
                if (e.value("n", -1) == 0) return true;
            return false;
        },
        10))
        << "play again never came back to the choice";
    EXPECT_EQ(h.events("ending_mode").back().value("mode", ""), "end");
    EXPECT_EQ(h.inGame().cScene(), 0);
}

INSTANTIATE_TEST_SUITE_P(Recipes, LayoutPlaythrough, ::testing::ValuesIn(RECIPES),
                         [](const auto& info) { return label(info.param); });
