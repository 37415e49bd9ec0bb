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
struct HeldExpects {
    bool holding = false;
    double frame = -1;                  // when the lines below were written
    std::vector<nlohmann::json> lines;  // that frame's lines
};

HeldExpects& held() {
    static HeldExpects h;
    return h;
}

void writeExpect(nlohmann::json fields) {
    HeldExpects& h = held();
    if (h.holding) {
        // A new frame's lines replace the earlier ones, as they would for a reader of the log; "none" is
        // the latest word on what came before it, and a line after it replaces it.
        const bool none = fields.value("what", "") == "none";
        if (h.frame != GameLog::now() || none ||
            (!h.lines.empty() && h.lines.back().value("what", "") == "none"))
            h.lines.clear();
        h.frame = GameLog::now();
        h.lines.push_back(std::move(fields));
        return;
    }
    GameLog::log("expect", std::move(fields));
}
}  // namespace

void GameLog::holdExpects() {
    held().holding = true;
}

void GameLog::releaseExpects(bool write) {
    HeldExpects& h = held();
    if (!h.holding) return;
    h.holding = false;
    std::vector<nlohmann::json> lines = std::move(h.lines);
    h.lines.clear();
    h.frame = -1;
    if (!write) return;
    for (nlohmann::json& fields : lines) log("expect", std::move(fields));
}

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
    writeExpect(std::move(fields));
}

void GameLog::expectNone() {
    nlohmann::json fields = {{"what", "none"}};
    writeExpect(std::move(fields));
}
