// The autoplay's finger: expect lines become touches, fed one frame at a time on the classic timers so
// they run on the same clock as the game, in a window or headless.
#include "game/app/AutoPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "game/app/GameLog.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

eng::Point pointOf(const nlohmann::json& p) {
    return {p.at(0).get<float>(), p.at(1).get<float>()};
}

}  // namespace

AutoPlay::AutoPlay(eng::Application& app, double reaction) : _app(app), _reaction(reaction) {
    GameLog::setListener([this](const std::string& ev, const nlohmann::json& fields) { heard(ev, fields); });
    _app.classicJuggler().setFrameHandler(this, [this](double) { frame(); });
}

AutoPlay::~AutoPlay() {
    GameLog::setListener(nullptr);
    _app.classicJuggler().clearFrameHandler(this);
}

void AutoPlay::heard(const std::string& ev, const nlohmann::json& fields) {
    if (ev == "scene") {
        _taken.clear();
        return;
    }
    if (ev != "expect") return;
    if (fields.value("what", "") == "none") {
        _offers.clear();
        return;
    }
    const auto path = fields.find("path");
    if (path == fields.end() || !path->is_array() || path->empty()) return;
    // A new frame's lines replace what was offered before; lines of the same frame add to the choice.
    if (_offeredAt != _app.time()) _offers.clear();
    _offers.push_back(fields);
    _offeredAt = _app.time();
}

const nlohmann::json& AutoPlay::choose() {
    // The first offer not yet taken often enough; when all were, the one taken least.
    auto uses = [this](const nlohmann::json& o) {
        auto it = _taken.find(o.dump());
        return it == _taken.end() ? 0 : it->second;
    };
    for (const nlohmann::json& o : _offers)
        if (uses(o) < SAME_OFFER_TIMES) return o;
    return *std::min_element(
        _offers.begin(), _offers.end(),
        [&](const nlohmann::json& a, const nlohmann::json& b) { return uses(a) < uses(b); });
}

void AutoPlay::start(const nlohmann::json& expect) {
    ++_taken[expect.dump()];
    std::vector<eng::Point> path;
    for (const auto& p : expect.at("path")) path.push_back(pointOf(p));
    const int repeat = std::max(1, expect.value("repeat", 1));
    const int holdFrames = static_cast<int>(std::lround(expect.value("hold", 0.0) / FRAME));

    using Phase = eng::TouchPhase;
    _steps.clear();
    _next = 0;
    _steps.push_back(eng::InputEvent::touch(TOUCH_ID, Phase::Began, path[0].x, path[0].y));
    for (int r = 0; r < repeat; ++r)
        for (size_t i = (r == 0 ? 1 : 0); i < path.size(); ++i)
            _steps.push_back(eng::InputEvent::touch(TOUCH_ID, Phase::Moved, path[i].x, path[i].y));
    // A held finger sends nothing new; the stationary frames keep the gesture's clock honest.
    const eng::Point last = path.back();
    for (int i = 0; i < holdFrames; ++i)
        _steps.push_back(eng::InputEvent::touch(TOUCH_ID, Phase::Stationary, last.x, last.y));
    _steps.push_back(eng::InputEvent::touch(TOUCH_ID, Phase::Ended, last.x, last.y));
}

void AutoPlay::frame() {
    if (_next < _steps.size()) {
        const eng::InputEvent& e = _steps[_next++];
        if (e.phase != eng::TouchPhase::Stationary) _app.inject(e);
        if (_next == _steps.size()) _steps.clear(), _next = 0;
        return;
    }
    if (!_offers.empty() && _app.time() - _offeredAt >= _reaction - 1e-9) {
        nlohmann::json expect = choose();
        _offers.clear();
        start(expect);
    }
}
