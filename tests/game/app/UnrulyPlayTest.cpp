// The autoplay cooks every recipe while an unruly child plays along: extra taps anywhere and on whatever
// can be touched, a second finger during the autoplay's gesture, double taps, leaving the app and coming
// back, the back key and its popup closed again. Every scene must still come once and in order, the
// ending must come, the game must come back to the recipe choice, and no looping sound may outlive its
// scene. The child's moves come from the test's own seeded source, so each seed is one fixed run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "game/app/AutoPlay.h"
#include "game/objects/ani/TouchArrowAni.h"
#include "game/screens/InGame.h"
#include "game/ui/PopExit.h"
#include "tests/harness/GameHarness.h"

namespace {

using Phase = eng::TouchPhase;

// First and ending scene of each recipe.
constexpr int FIRST[3] = {1, 12, 21};
constexpr int ENDING[3] = {11, 20, 29};

// One child's hands: moves planned a frame at a time so they run alongside the autoplay's finger.
class Child {
public:
    Child(GameHarness& h, std::uint32_t seed) : _h(h), _rng(seed) {}

    // One frame of the game with whatever the child does in it.
    void frame() {
        if (!_plan.empty()) {
            std::function<void()> now = std::move(_plan.front());
            _plan.erase(_plan.begin());
            if (now) now();
        } else if (inKitchen() && chance(1.0 / 70)) {
            pickMove();
        }
        answerDialogs();
        _h.frames(1);
    }

    // A new expect line: the autoplay's finger comes down a beat later, so a second finger can join it.
    void heardExpect() {
        if (!inKitchen() || !_plan.empty() || !chance(0.3)) return;
        const int wait = static_cast<int>(AutoPlay::REACTION * 60) + between(1, 6);
        for (int i = 0; i < wait; ++i) _plan.emplace_back();
        secondFinger();
    }

    int moves = 0;

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_rng) < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    eng::Point anywhere() {
        return {static_cast<float>(between(5, 475)), static_cast<float>(between(5, 795))};
    }

    // In a station of a recipe (not the title, not the choice, whose taps would pick another recipe).
    bool inKitchen() {
        const auto scenes = _h.events("scene");
        return !scenes.empty() && scenes.back().value("n", 0) > 0;
    }

    void answerDialogs() {
        if (_h.fakes().photoLibrary.isOpen()) _h.fakes().photoLibrary.deliver(std::nullopt);
        if (_h.fakes().alerts.isOpen()) _h.fakes().alerts.answer(0);
    }

    void pickMove() {
        ++moves;
        switch (between(0, 5)) {
            case 0:
                tapAt(anywhere(), 1);
                break;
            case 1: {
                std::vector<eng::DisplayObject*> all;
                collect(&_h.app().stage(), all);
                if (!all.empty())
                    tapAt(_h.centreOf(all[static_cast<size_t>(between(0, int(all.size()) - 1))]), 1);
                break;
            }
            case 2: {
                const eng::Point p = anywhere();
                tapAt(p, 1);
                for (int i = 0; i < between(1, 5); ++i) _plan.emplace_back();
                tapAt(p, 1);
                break;
            }
            case 3:
                secondFinger();
                break;
            case 4:
                _plan.emplace_back(
                    [this] { _h.app().inject(eng::InputEvent::of(eng::InputEvent::Kind::AppBackground)); });
                for (int i = 0; i < between(1, 90); ++i) _plan.emplace_back();
                _plan.emplace_back(
                    [this] { _h.app().inject(eng::InputEvent::of(eng::InputEvent::Kind::AppForeground)); });
                break;
            case 5:
                _plan.emplace_back(
                    [this] { _h.app().inject(eng::InputEvent::of(eng::InputEvent::Kind::KeyBack)); });
                for (int i = 0; i < between(1, 60); ++i) _plan.emplace_back();
                // The popup closes on the back key again.
                _plan.emplace_back([this] {
                    if (PopExit::getInstance().isOpen())
                        _h.app().inject(eng::InputEvent::of(eng::InputEvent::Kind::KeyBack));
                });
                break;
        }
    }

    void tapAt(eng::Point p, int id) {
        _plan.emplace_back([this, p, id] { inject(id, Phase::Began, p); });
        _plan.emplace_back([this, p, id] { inject(id, Phase::Ended, p); });
    }

    // A tap or a drag of finger 2 over a few frames.
    void secondFinger() {
        const eng::Point a = anywhere(), b = chance(0.5) ? a : anywhere();
        const int steps = between(1, 20);
        _plan.emplace_back([this, a] { inject(2, Phase::Began, a); });
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / steps;
            const eng::Point p{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
            _plan.emplace_back([this, p] { inject(2, Phase::Moved, p); });
        }
        _plan.emplace_back([this, b] { inject(2, Phase::Ended, b); });
    }

    void inject(int id, Phase phase, eng::Point p) {
        _h.app().inject(eng::InputEvent::touch(id, phase, p.x, p.y));
    }

    // Every visible object a finger could reach.
    void collect(eng::DisplayObject* o, std::vector<eng::DisplayObject*>& out) {
        if (!o->visible() || !o->touchable()) return;
        auto* c = dynamic_cast<eng::Container*>(o);
        if (!c || c->numChildren() == 0) {
            out.push_back(o);
            return;
        }
        for (size_t i = 0; i < c->numChildren(); ++i) collect(c->childAt(i), out);
    }

    GameHarness& _h;
    std::mt19937 _rng;
    std::vector<std::function<void()>> _plan;  // one entry per frame
};

struct ChildRun {
    std::uint32_t seed;
    bool soundOff;  // the child switches the sound off on the title first
    bool inShortForm;
};

void PrintTo(const ChildRun& run, std::ostream* os) {
    *os << "seed " << run.seed << (run.soundOff ? ", sound off" : ", sound on");
}

// Each child is a test of its own, so that a run on several cores plays them side by side.
const ChildRun CHILDREN[] = {{11, false, true}, {23, true, true}, {105, false, false}, {207, true, false}};

class UnrulyPlay : public ::testing::TestWithParam<ChildRun> {};

}  // namespace

TEST_P(UnrulyPlay, EveryRecipeSurvivesAChildPlayingAlong) {
    const ChildRun& run = GetParam();
    // The short form: one child with the sound on and one with it off, every recipe each.
    if (GameHarness::shortForm() && !run.inShortForm)
        GTEST_SKIP() << "the short form plays the first child with the sound on and the first with it off";
    {
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        GameHarness::Options o;
        o.autoplay = true;
        GameHarness h(o);
        if (run.soundOff) {
            h.settleTitle();
            h.tapOn("onSoundBtn", 1);
        }
        Child child(h, run.seed);

        size_t seen = 0;  // log entries looked at
        std::map<std::string, bool> loops;
        std::vector<std::pair<std::string, int>> carried;  // loops on when a scene changed
        std::vector<int> scenes;
        std::vector<int> endings;
        int soundsInKitchen = 0;
        auto look = [&] {
            const auto& all = h.events();
            for (; seen < all.size(); ++seen) {
                const nlohmann::json& e = all[seen];
                const std::string ev = e.value("ev", "");
                if (ev == "expect" && e.value("what", "") != "none") child.heardExpect();
                if (ev == "loop") loops[e.value("name", "")] = e.value("on", false);
                if (ev == "ending") endings.push_back(e.value("kind", -1));
                if (ev == "sound" && !scenes.empty() && scenes.back() > 0 &&
                    e.value("name", "").rfind("music", 0) != 0)
                    ++soundsInKitchen;
                if (ev == "scene") {
                    // The station left stops its loops in the same frame, after the scene line.
                    for (const auto& [name, on] : loops)
                        if (on) carried.emplace_back(name, e.value("n", -1));
                    scenes.push_back(e.value("n", -1));
                }
            }
            for (const auto& [name, scene] : carried)
                EXPECT_FALSE(loops[name]) << name << " still looping into scene " << scene;
            carried.clear();
        };

        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE("recipe " + std::to_string(kind));
            scenes.clear();
            const double limit = h.now() + 500;
            // From the choice through the recipe to the choice again.
            while (h.now() < limit && !(scenes.size() > 1 && scenes.back() == 0)) {
                child.frame();
                look();
            }
            std::vector<int> want;
            want.push_back(0);
            for (int n = FIRST[kind]; n <= ENDING[kind]; ++n) want.push_back(n);
            want.push_back(0);
            if (kind > 0) scenes.insert(scenes.begin(), 0);
            if (scenes != want) {
                const auto& all = h.events();
                std::string tail;
                for (size_t i = all.size() > 30 ? all.size() - 30 : 0; i < all.size(); ++i)
                    tail += all[i].dump() + "\n";
                ADD_FAILURE() << "the log's end:\n" << tail;
                if (const char* dump = std::getenv("UNRULY_DUMP")) {
                    std::FILE* f = std::fopen(dump, "w");
                    for (const auto& e : all) std::fprintf(f, "%s\n", e.dump().c_str());
                    std::fclose(f);
                }
            }
            ASSERT_EQ(scenes, want) << "stuck in scene " << h.inGame().cScene() << " at " << h.now();
            ASSERT_FALSE(endings.empty());
            EXPECT_EQ(endings.back(), kind);
            // Back at the choice, no station's touch arrow is left pointing at anything.
            EXPECT_FALSE(h.get<TouchArrowAni>("Game/InGame/TouchArrowAni").visible());
        }
        EXPECT_EQ(endings.size(), 3u);
        EXPECT_EQ(h.inGame().cScene(), 0);
        EXPECT_GT(child.moves, 30);
        if (run.soundOff) {
            EXPECT_EQ(soundsInKitchen, 0) << "the sound was switched off on the title";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Children, UnrulyPlay, ::testing::ValuesIn(CHILDREN),
                         [](const ::testing::TestParamInfo<ChildRun>& info) {
                             return "seed" + std::to_string(info.param.seed) +
                                    (info.param.soundOff ? "_soundOff" : "_soundOn");
                         });
