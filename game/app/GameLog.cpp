// Event log entries with the application's clock.
#include "game/app/GameLog.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/EventLog.h"

namespace {
std::function<void(const std::string&, const nlohmann::json&)>& listener() {
    static std::function<void(const std::string&, const nlohmann::json&)> fn;
    return fn;
}
}  // namespace

void GameLog::setListener(std::function<void(const std::string&, const nlohmann::json&)> fn) {
    listener() = std::move(fn);
}

double GameLog::now() {
    eng::Application* app = eng::Application::instance();
    return app ? app->time() : 0.0;
}

void GameLog::log(const std::string& ev, nlohmann::json fields) {
    if (listener()) listener()(ev, fields);
    eng::EventLog::shared().log(now(), ev, std::move(fields));
}

void GameLog::expect(const std::string& what, const std::vector<eng::Point>& path, double hold, int repeat,
                     const std::string& target) {
    nlohmann::json points = nlohmann::json::array();
    // Whole stage units read best in the log and are finer than any finger.
    for (const eng::Point& p : path) points.push_back({std::lround(p.x), std::lround(p.y)});
    nlohmann::json fields = {{"what", what}, {"path", std::move(points)}};
    if (hold > 0) fields["hold"] = hold;
    if (repeat > 0) fields["repeat"] = repeat;
    if (!target.empty()) fields["target"] = target;
    log("expect", std::move(fields));
}

void GameLog::expectNone() {
    nlohmann::json fields = {{"what", "none"}};
    log("expect", std::move(fields));
}
