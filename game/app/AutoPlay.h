// --autoplay: the game plays itself by following its own expect lines, one finger the way a child moves
// it (press at the path's first point, a move every frame through the rest, lift at the last). Lines
// logged in the same frame offer a choice, the usual next step first; like a child, the autoplay does
// the usual thing a few times in a scene and then moves on to the next offer, so it never loops forever
// on one sticker or one bite.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace eng {
class Application;
}

class AutoPlay {
public:
    // Seconds between hearing what a station waits for and touching it: a child's beat, which also lets
    // whatever moved in settle.
    static constexpr double REACTION = 0.35;
    // How often one offer is taken in a scene before the next offer of a choice is preferred.
    static constexpr int SAME_OFFER_TIMES = 3;
    // The finger of the autoplay; the mouse is touch 0 and real fingers count up from 1.
    static constexpr int TOUCH_ID = 9;

    // `reaction`: the seconds it waits after a line (0: it presses in the very next frame, the quickest
    // finger there is).
    explicit AutoPlay(eng::Application& app, double reaction = REACTION);
    ~AutoPlay();
    AutoPlay(const AutoPlay&) = delete;
    AutoPlay& operator=(const AutoPlay&) = delete;

    // An entry of the event log as the game writes it.
    void heard(const std::string& ev, const nlohmann::json& fields);

private:
    void frame();
    void start(const nlohmann::json& expect);
    const nlohmann::json& choose();

    eng::Application& _app;
    double _reaction;
    std::vector<nlohmann::json> _offers;  // the latest frame's expect lines, not yet followed
    double _offeredAt = 0;
    std::map<std::string, int> _taken;    // offers followed in this scene, by their line
    std::vector<eng::InputEvent> _steps;  // the gesture under way, one entry per frame (empty: idle)
    size_t _next = 0;
};
