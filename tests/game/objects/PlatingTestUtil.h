// A plating scene (10, 19 or 28) started at once in the harness, with the gestures that play it: the
// ladle's pour and picking a decoration from the menu and its popup.
#pragma once
#include <string>

#include "game/objects/PlatedMeatObj.h"
#include "tests/game/objects/KitchenTestUtil.h"
#include "tests/harness/GameHarness.h"

namespace plating_test {

struct Recipe {
    int scene;
    const char* plate;
    bool bottomSauce;
};
inline const Recipe RECIPES[] = {{10, "MeatObj", true}, {19, "CMeatObj", true}, {28, "FMeatObj", false}};

using kitchen_test::atScene;

inline const std::string K = "Game/InGame/";

// A plating scene started at once, with helpers to play it.
class Plating {
public:
    explicit Plating(const Recipe& r) : recipe(r), h(atScene(r.scene)) {}

    PlatedMeatObj& plate() { return h.get<PlatedMeatObj>(K + recipe.plate); }
    std::string at(const std::string& child) { return K + recipe.plate + "/" + child; }
    bool menuShown() { return h.get("Game/InGame/MenuObjDeco").visible(); }
    bool nextShown() { return h.get("Game/InGame/nextBtn").visible(); }

    // Waits for the ladle to ask for its tap, taps it, and waits until the pour is over and the menu is back.
    void pourWithLadle() {
        ASSERT_TRUE(h.advanceUntil([this] { return lastExpect().value("target", "") == "LadleAni"; }, 6))
            << "the ladle never asked for a tap";
        EXPECT_FALSE(menuShown());
        h.tapOn("Game/InGame/LadleAni");
        ASSERT_TRUE(h.advanceUntil([this] { return menuShown(); }, 8)) << "the ladle's pour never ended";
        h.advance(0.4);
    }
    // Opens the popup of a category from the menu and picks the icon.
    void choose(int category, int index) {
        h.tapOn("Game/InGame/MenuObjDeco/icon" + std::to_string(category));
        h.advance(0.2);
        h.tapOn("Game/InGame/DisplayObj/group" + std::to_string(category) + "/" + std::to_string(index));
        h.advance(0.3);
    }
    nlohmann::json lastExpect() {
        auto e = h.events("expect");
        return e.empty() ? nlohmann::json::object() : e.back();
    }

    Recipe recipe;
    GameHarness h;
};

}  // namespace plating_test
