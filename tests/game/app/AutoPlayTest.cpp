// The game plays itself from its own expect lines: every station of a recipe tells the log what it waits
// for well enough that a finger following those lines cooks the recipe from the title to its ending.
#include <gtest/gtest.h>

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
