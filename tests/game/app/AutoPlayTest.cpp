// The game plays itself from its own expect lines: every station of a recipe tells the log what it waits
// for well enough that a finger following those lines cooks the recipe from the title to its ending.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/display/Stage.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

TEST(AutoPlay, CooksTheFirstRecipeFromTheTitleToItsEnding) {
    GameHarness::Options o;
    o.autoplay = true;
    GameHarness h(o);
    // A photo library that is shut at once, as a child closing the picker would.
    auto answerPicker = [&] {
        if (h.fakes().photoLibrary.isOpen()) h.fakes().photoLibrary.deliver(std::nullopt);
        return false;
    };
    ASSERT_TRUE(h.advanceUntil([&] { return h.inGame().cScene() == 11; }, 400))
        << "stuck in scene " << h.inGame().cScene();
    // Each scene of the recipe was entered once, in order.
    std::vector<int> scenes;
    for (const auto& e : h.events("scene")) scenes.push_back(e["n"]);
    EXPECT_EQ(scenes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The ending is eaten, decorated, saved and left for a new game; the next run cooks the next recipe.
    bool next = h.advanceUntil([&] { return answerPicker() || h.inGame().cScene() == 12; }, 100);
    if (!next) {
        auto all = h.events();
        for (size_t i = all.size() > 12 ? all.size() - 12 : 0; i < all.size(); ++i)
            ADD_FAILURE() << all[i].dump();
    }
    ASSERT_TRUE(next) << "stuck in scene " << h.inGame().cScene();
    EXPECT_GE(h.events("bite").size(), 3u);
    EXPECT_FALSE(h.events("stroke").empty());
    EXPECT_FALSE(h.events("save").empty());
}

// A recipe started at its first scene plays through its cooking the same way; the plating scene needs
// the plate's own lines, which the first recipe's test already follows.
TEST(AutoPlay, EveryRecipeCooksToItsPlating) {
    for (int first : {12, 21}) {
        SCOPED_TRACE("from scene " + std::to_string(first));
        GameHarness::Options o;
        o.scene = first;
        o.autoplay = true;
        GameHarness h(o);
        const int plating = first == 12 ? 19 : 28;
        EXPECT_TRUE(h.advanceUntil([&] { return h.inGame().cScene() == plating; }, 400))
            << "stuck in scene " << h.inGame().cScene();
    }
}

// A line is written only when a finger can make its gesture: the quickest finger, pressing in the very
// frame after each line, cooks every recipe as well as a child's beat does (nothing it presses is still
// under the scene wipe or on its way in).
TEST(AutoPlay, TheQuickestFingerCooksEveryRecipeToItsEnding) {
    struct Case {
        int first, ending;
    };
    for (Case c : {Case{1, 11}, Case{12, 20}, Case{21, 29}}) {
        SCOPED_TRACE("from scene " + std::to_string(c.first));
        GameHarness::Options o;
        o.scene = c.first;
        o.autoplay = true;
        o.autoplayReaction = 0;
        GameHarness h(o);
        const bool ended = h.advanceUntil([&] { return h.inGame().cScene() == c.ending; }, 400);
        if (!ended) {
            auto all = h.events();
            for (size_t i = all.size() > 12 ? all.size() - 12 : 0; i < all.size(); ++i)
                ADD_FAILURE() << all[i].dump();
        }
        EXPECT_TRUE(ended) << "stuck in scene " << h.inGame().cScene();
    }
}

// From the title on, with the same quick finger: the title, the recipe cards, the ending and playing
// again all wait until they can be touched before they say what they wait for.
TEST(AutoPlay, TheQuickestFingerPlaysFromTheTitleThroughTheEndingToTheNextRecipe) {
    GameHarness::Options o;
    o.autoplay = true;
    o.autoplayReaction = 0;
    GameHarness h(o);
    auto answerPicker = [&] {
        if (h.fakes().photoLibrary.isOpen()) h.fakes().photoLibrary.deliver(std::nullopt);
        return false;
    };
    const bool next = h.advanceUntil([&] { return answerPicker() || h.inGame().cScene() == 12; }, 500);
    if (!next) {
        auto all = h.events();
        for (size_t i = all.size() > 12 ? all.size() - 12 : 0; i < all.size(); ++i)
            ADD_FAILURE() << all[i].dump();
    }
    ASSERT_TRUE(next) << "stuck in scene " << h.inGame().cScene();
    EXPECT_GE(h.events("bite").size(), 3u);
    EXPECT_FALSE(h.events("save").empty());
}

namespace {

// What a finger pressing at this stage point would land on: the classic layer first, then the stage.
eng::DisplayObject* landsOn(GameHarness& h, eng::Point p) {
    eng::Application& app = h.app();
    if (eng::DisplayObject* o = app.classicStage().hitTestStage({p.x * app.scaleX(), p.y * app.scaleY()}))
        return o;
    return app.stage().hitTestStage(p);
}

std::string chainOf(eng::DisplayObject* o) {
    std::string s;
    for (; o; o = o->parent()) s = "/" + o->name() + s;
    return s.empty() ? "(nothing)" : s;
}

void offersLandOnTheirTargets(std::optional<int> from, int until, bool allTargets) {
    GameHarness::Options o;
    o.scene = from;
    o.autoplay = true;
    o.autoplayReaction = 0;
    GameHarness h(o);
    size_t seen = 0;
    int checked = 0;
    std::set<std::string> targets;
    auto check = [&] {
        const auto& all = h.events();
        for (; seen < all.size(); ++seen) {
            const nlohmann::json& e = all[seen];
            if (e.value("ev", "") != "expect" || !e.contains("path")) continue;
            const eng::Point p{e["path"][0][0].get<float>(), e["path"][0][1].get<float>()};
            eng::DisplayObject* hit = landsOn(h, p);
            const std::string chain = chainOf(hit);
            // A finger presses on the screen, and nothing covering the stage takes the press.
            EXPECT_TRUE(p.x >= 0 && p.x < 480 && p.y >= 0 && p.y < 800)
                << "at " << e.value("t", 0.0) << " the " << e.value("what", "")
                << " starts off the screen, at (" << p.x << ", " << p.y << ")";
            EXPECT_EQ(chain.find("/EffectChange"), std::string::npos)
                << "at " << e.value("t", 0.0) << " the " << e.value("what", "") << " at (" << p.x << ", "
                << p.y << ") lands on the scene wipe";
            ++checked;
            if (!e.contains("target")) continue;
            const std::string target = e["target"];
            // "panel/item": the item lies on the panel; a plain name: that object or one inside it.
            const std::string want = target.substr(0, target.find('/'));
            std::string expected = want;
            if (want == "backBtn" && chain.find("/EndingScreen/") != std::string::npos)
                expected = "replayBtn";
            const bool ok = (chain + "/").find("/" + expected + "/") != std::string::npos;
            EXPECT_TRUE(ok) << "at " << e.value("t", 0.0) << " the offer for " << target << " at (" << p.x
                            << ", " << p.y << ") lands on " << chain;
            targets.insert(target);
        }
    };
    auto answerPicker = [&] {
        if (h.fakes().photoLibrary.isOpen()) h.fakes().photoLibrary.deliver(std::nullopt);
        return false;
    };
    const bool next = h.advanceUntil(
        [&] {
            check();
            return answerPicker() || h.inGame().cScene() == until;
        },
        500);
    ASSERT_TRUE(next) << "stuck in scene " << h.inGame().cScene();
    EXPECT_GT(checked, 50);
    if (!allTargets) return;
    for (const char* t : {"menu0", "LadleAni", "nextBtn", "icon0", "plate", "DrawTest", "backBtn",
                          "ColorObj/backBtn", "replayBtn"})
        EXPECT_TRUE(targets.count(t)) << t << " was never offered";
}

}  // namespace

// Every line is true the moment it is written: a finger pressing at its first point in the next frame
// never lands on the scene wipe, and where the line names a target, it lands on the object named (for a
// panel's item, on that panel). All through the three recipes, from the title and from each recipe's
// first scene to the next recipe, for the offers the autoplay follows and for those it leaves.
TEST(AutoPlay, EveryOfferLandsOnItsTargetTheMomentItIsWritten) {
    struct Case {
        std::optional<int> from;  // none: the title
        int until;                // the scene the game then reaches (the next recipe's first)
    };
    for (Case c : {Case{std::nullopt, 12}, Case{12, 21}, Case{21, 1}}) {
        SCOPED_TRACE(c.from ? "from scene " + std::to_string(*c.from) : std::string("from the title"));
        offersLandOnTheirTargets(c.from, c.until, !c.from);
    }
}
