// A cutting board hosted on the kitchen for the engine's tests: every ingredient kind registered (the
// station's frame lists, and borrowed ones for the kinds only the library knows), a finished-ingredient
// counter in place of the station's hook, and a player that follows the board's own expect events.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/objects/maker/CutTemplete.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace cut_test {

class TestBoard : public CutTemplete {
public:
    explicit TestBoard(InGame* inGame) : CutTemplete(inGame) { setName("TestBoard"); }
    void nextObj() override { ++finished; }
    eng::MovieClip* knifeClip() const { return knife; }
    int finished = 0;
};

using T = CutTemplete;

// Frame lists of each kind: element 0, element 1, element 2 (as the station hands them over).
struct KindArt {
    int kind;
    std::string body, cut, extra;
};

inline const std::vector<KindArt>& kindArt() {
    static const std::vector<KindArt> art = {
        {T::SLICE_MEAT, "meat", "", ""},
        {T::CABBAGE, "cabbage", "", ""},
        {T::MINI_TOMATO, "miniTomato", "mMiniTomato", ""},
        {T::CUCUMBER, "cucumberA", "cucumberB", ""},
        {T::HERB, "herb", "", ""},
        {T::POTATO_FRY, "potatoB", "pPotatoB", "sPotato0000"},
        {T::SLICE_CMEAT, "cMeatB", "cMeatA", ""},
        {T::ONION, "onion", "pOnion", ""},
        {T::MUSHROOM, "mushroom", "", ""},
        {T::CARROT, "carrot", "pCarrot", ""},
        {T::POTATO, "potatoA", "pPotatoA", "sPotato0000"},
        {T::SLICE_FMEAT, "fMeat", "fMeat", ""},
        {T::EGG, "breakEgg", "eggA", ""},
        {T::CRUSH_EGG, "eggB", "eggC", ""},
        {T::CRUSH_CUCUMBER, "cucumberC", "", ""},
        // Kinds no station presents, with borrowed pictures.
        {T::STRAWBERRY, "mushroom", "", ""},
        {T::MEAT, "onion", "pOnion", ""},
        {T::GONION, "herb", "", ""},
        {T::PUMPKIN, "carrot", "pCarrot", ""},
        {T::GARLIC, "breakEgg", "", ""},
        {T::JULIENNE_CUCUMBER, "cucumberA", "cucumberB", ""},
        {T::PEA, "eggA", "mMiniTomato", ""},
        {T::PINEAPPLE, "", "pPotatoB", "herb0000"},
        {T::CUT_PINEAPPLE, "eggB", "eggC", ""},
    };
    return art;
}

inline T::AssetList assetsFor(const KindArt& a) {
    eng::TextureAtlas& atlas = Assets::getAtlas2();
    T::AssetList list(3);
    if (a.kind == T::PINEAPPLE)
        list[0] = {atlas.texture("sPotato0000"), atlas.texture("potatoB0000")};
    else
        list[0] = atlas.textures(a.body);
    if (!a.cut.empty()) list[1] = atlas.textures(a.cut);
    if (!a.extra.empty()) list[2] = {atlas.texture(a.extra)};
    return list;
}

struct Board {
    GameHarness h;
    TestBoard* board = nullptr;

    static GameHarness::Options options() {
        GameHarness::Options o;
        o.scene = 0;  // the recipe choice waits for a tap; the board lies above it
        return o;
    }

    Board() : h(options()) {
        // Past the moment the cards offer themselves, so the expect lines that follow are the board's.
        h.advance(1.5);
        InGame& kitchen = h.inGame();
        board = kitchen.addChild(std::make_unique<TestBoard>(&kitchen));
        eng::TextureAtlas& atlas = Assets::getAtlas2();
        board->addTool(T::TOOL_BOARD, {{atlas.texture("cutBoard0000")}});
        for (const KindArt& a : kindArt()) board->addObj(a.kind, assetsFor(a));
        board->addTool(T::TOOL_PEELER, {atlas.textures("peeler")});
        board->addTool(T::TOOL_KNIFE, {{atlas.texture("lineS0000")},
                                       {atlas.texture("lineM0000")},
                                       {atlas.texture("lineB0000")},
                                       {atlas.texture("lineBB0000")},
                                       atlas.textures("arrow"),
                                       atlas.textures("cutAni"),
                                       atlas.textures("knife")});
        board->initTemplete();
    }

    eng::MovieClip& knife() { return *board->knifeClip(); }
    eng::Point knifeAt() { return {knife().x(), knife().y()}; }

    // The last expect line of the log (none: an empty object).
    nlohmann::json lastExpect() {
        auto all = h.events("expect");
        return all.empty() ? nlohmann::json::object() : all.back();
    }
    size_t expectCount() { return h.events("expect").size(); }
    size_t cutCount() { return h.events("cut").size(); }

    // Presses at the first point, moves through the others a frame apart, lifts at the last.
    void follow(const std::vector<eng::Point>& path) {
        h.touch(0, eng::TouchPhase::Began, path[0].x, path[0].y);
        h.frames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            h.touch(0, eng::TouchPhase::Moved, path[i].x, path[i].y);
            h.frames(1);
        }
        h.touch(0, eng::TouchPhase::Ended, path.back().x, path.back().y);
        h.frames(1);
    }
    void move(float x, float y) {
        h.touch(0, eng::TouchPhase::Moved, x, y);
        h.frames(1);
    }
    void press(float x, float y) {
        h.touch(0, eng::TouchPhase::Began, x, y);
        h.frames(1);
    }
    void lift(float x, float y) {
        h.touch(0, eng::TouchPhase::Ended, x, y);
        h.frames(1);
    }

    // Waits for the board's next expect line after `seen` lines; answers its gesture name ("" if none
    // came within the limit, or the board waits for nothing).
    std::string waitExpect(size_t seen, double limit = 3) {
        h.advanceUntil(
            [&] {
                auto all = h.events("expect");
                return all.size() > seen && all.back().value("what", "") != "none";
            },
            limit);
        auto all = h.events("expect");
        if (all.size() <= seen) return "";
        return all.back().value("what", "");
    }

    // Follows the board's expect lines, one gesture each, until `done` holds (or no line comes); answers
    // how many gestures it took. `afterGesture` runs after each with the count so far.
    int playUntil(const std::function<bool()>& done, int limit = 20,
                  const std::function<void(int)>& afterGesture = {}) {
        int gestures = 0;
        size_t seen = 0;
        while (!done() && gestures < limit) {
            if (waitExpect(seen).empty()) break;
            const auto e = lastExpect();
            seen = expectCount();
            std::vector<eng::Point> path;
            for (const auto& p : e["path"]) path.push_back({p[0].get<float>(), p[1].get<float>()});
            follow(path);
            ++gestures;
            h.frames(1);
            if (afterGesture) afterGesture(gestures);
        }
        return gestures;
    }
    // Plays the current ingredient until the board reports it finished.
    int playToEnd(int limit = 20, const std::function<void(int)>& afterGesture = {}) {
        const int before = board->finished;
        return playUntil([&] { return board->finished != before; }, limit, afterGesture);
    }
};

}  // namespace cut_test
