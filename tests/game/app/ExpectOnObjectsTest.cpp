// Every `expect` line the game writes while a recipe is cooked from its first scene through the ending must
// start where a finger finds what it names: from the moment the autoplay's finger would press (a third of a
// second after the line) and before a newer line replaces it, a press at its first point hits a touchable
// object on one of the two layers other than the curtain between scenes, and a line with a `target` hits
// that object or one inside it. All its points lie on the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace {

constexpr double REACTION = 1.0 / 3;  // the autoplay's finger presses this long after the line
constexpr double WINDOW = 2.0;        // seconds a line's first point may wait for its object to arrive

struct Open {
    nlohmann::json line;
    double t;
    bool hit = false;
};

// The object a finger pressing at this stage point reaches: the classic layer (device pixels) is on top.
eng::DisplayObject* pressed(GameHarness& h, eng::Point p) {
    eng::Application& app = h.app();
    if (eng::DisplayObject* o = app.classicStage().hitTestStage({p.x * app.scaleX(), p.y * app.scaleY()}))
        return o;
    return app.stage().hitTestStage(p);
}

bool named(eng::DisplayObject* o, const std::string& name) {
    for (; o; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

bool lands(GameHarness& h, const nlohmann::json& line) {
    const auto& p = line.at("path").at(0);
    eng::DisplayObject* o = pressed(h, {p.at(0).get<float>(), p.at(1).get<float>()});
    // The curtain between scenes takes every touch while it is up: nothing a line can name.
    if (!o || named(o, "EffectChange")) return false;
    const std::string target = line.value("target", "");
    return target.empty() || named(o, target);
}

std::string pressedName(GameHarness& h, const nlohmann::json& line) {
    const auto& p = line.at("path").at(0);
    std::string out;
    for (eng::DisplayObject* o = pressed(h, {p.at(0).get<float>(), p.at(1).get<float>()}); o; o = o->parent())
        out = o->name() + (out.empty() ? "" : "/") + out;
    return out.empty() ? "nothing" : out;
}

class ExpectOnObjects : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ExpectOnObjects, EveryLineOfARecipeStartsOnTheObjectItNames) {
    const int first = GetParam();
    const int ending = first == 1 ? 11 : first == 12 ? 20 : 29;
    GameHarness::Options o;
    o.scene = first;
    o.autoplay = true;
    GameHarness h(o);
    std::vector<Open> open;
    std::vector<std::string> missed;
    size_t seen = 0;
    int checked = 0;
    auto settle = [&](double now, bool last) {
        for (auto it = open.begin(); it != open.end();) {
            if (now < it->t + REACTION - 1e-6) {
                ++it;
                continue;
            }
            if (!it->hit && lands(h, it->line)) it->hit = true;
            if (it->hit || now - it->t > WINDOW || last) {
                if (!it->hit) missed.push_back(it->line.dump() + " pressed " + pressedName(h, it->line));
                ++checked;
                it = open.erase(it);
            } else {
                ++it;
            }
        }
    };
    const double limit = h.now() + 400;
    // On to a moment after the ending opened, so that its first offers have their time too.
    auto over = [&] { return h.firstTime("ending") >= 0 && h.now() > h.firstTime("ending") + WINDOW + 0.5; };
    while (h.now() < limit && !over()) {
        h.frames(1);
        const auto& all = h.events();
        for (; seen < all.size(); ++seen) {
            const nlohmann::json& e = all[seen];
            if (e.value("ev", "") != "expect") continue;
            const double t = e.value("t", 0.0);
            // A newer line replaces every older one that has not found its object yet: the finger goes there.
            std::erase_if(open, [&](const Open& x) { return x.t < t - 1e-6 && !x.hit; });
            if (e.value("what", "") == "none") continue;
            for (const auto& p : e.at("path")) {
                const float x = p.at(0).get<float>(), y = p.at(1).get<float>();
                EXPECT_TRUE(x >= 0 && x <= 480 && y >= 0 && y <= 800) << "off the stage: " << e.dump();
            }
            open.push_back({e, t});
        }
        settle(h.now(), false);
    }
    settle(h.now(), true);
    ASSERT_GE(h.firstTime("scene", "n", ending), 0) << "stuck in scene " << h.inGame().cScene();
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(missed.empty()) << missed.size() << " of " << checked << " lines never found their object:\n"
                                << [&] {
                                       std::string all;
                                       for (const auto& m : missed) all += m + "\n";
                                       return all;
                                   }();
}

INSTANTIATE_TEST_SUITE_P(Recipes, ExpectOnObjects, ::testing::Values(1, 12, 21),
                         [](const auto& info) { return "fromScene" + std::to_string(info.param); });
