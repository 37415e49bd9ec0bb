// Each recipe played from the title to its ending only by following the game's own expect lines, as a
// driver reading the event log would: the first line of the newest batch, its path pressed, moved along a
// frame apart, held and repeated as the line says.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace {

struct Case {
    int recipe;
    int ending;
};

class Playthrough : public ::testing::TestWithParam<Case> {};

// Performs one expect line with finger 0.
void perform(GameHarness& h, const nlohmann::json& line) {
    const auto& path = line["path"];
    if (!path.is_array() || path.empty()) return;
    auto point = [&](size_t i) { return eng::Point{path[i][0].get<float>(), path[i][1].get<float>()}; };
    const int repeat = std::max(1, line.value("repeat", 0));
    eng::Point p = point(0);
    h.touch(0, eng::TouchPhase::Began, p.x, p.y);
    for (int r = 0; r < repeat; ++r)
        for (size_t i = r == 0 ? 1 : 0; i < path.size(); ++i) {
            p = point(i);
            h.touch(0, eng::TouchPhase::Moved, p.x, p.y);
        }
    const double hold = line.value("hold", 0.0);
    if (hold > 0) h.advance(hold);
    h.touch(0, eng::TouchPhase::Ended, p.x, p.y);
}

}  // namespace

TEST_P(Playthrough, FromTheTitleToTheEndingByTheExpectLinesAlone) {
    const Case c = GetParam();
    GameHarness h;
    h.goToKitchen();
    h.advance(1.0);
    h.tapOn("Game/InGame/ChoiceObj/menu" + std::to_string(c.recipe));
    size_t seen = 0;
    const double limit = h.now() + 400;
    while (h.now() < limit && h.firstTime("scene", "n", c.ending) < 0) {
        h.frames(2);
        auto lines = h.events("expect");
        if (lines.size() == seen) continue;
        seen = lines.size();
        // The newest batch: the lines written in the same frame as the last one; its first is the usual step.
        size_t first = lines.size() - 1;
        while (first > 0 && lines[first - 1]["t"] == lines.back()["t"]) --first;
        if (lines[first]["what"] == "none") continue;
        // A child takes a moment to react (and a scene's wipe takes input away for its first 0.3 s).
        h.advance(0.4);
        if (h.events("expect").size() != seen) continue;  // the station changed its mind meanwhile
        perform(h, lines[first]);
    }
    ASSERT_GE(h.firstTime("scene", "n", c.ending), 0)
        << "stuck at " << h.now() << " s in scene " << h.inGame().cScene() << "; last expect: "
        << (h.events("expect").empty() ? std::string("none") : h.events("expect").back().dump());
    // The plate of the recipe was decorated to the end and is eaten on the ending screen.
    EXPECT_GE(h.firstTime("ending"), 0);
}

INSTANTIATE_TEST_SUITE_P(Recipes, Playthrough, ::testing::Values(Case{0, 11}, Case{1, 20}, Case{2, 29}),
                         [](const auto& info) { return "recipe" + std::to_string(info.param.recipe); });
