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
// The screen's latest set of expect lines (those logged at the time of the newest one).
struct ExpectSet {
    double t = -1;
    std::vector<nlohmann::json> lines;
};
ExpectSet& screenExpects() {
    static ExpectSet set;
    return set;
}
void remember(const nlohmann::json& fields) {
    ExpectSet& set = screenExpects();
    const double t = GameLog::now();
    if (t != set.t) set.lines.clear();
    set.t = t;
    set.lines.push_back(fields);
}

nlohmann::json expectFields(const std::string& what, const std::vector<eng::Point>& path, double hold,
                            int repeat, const std::string& target) {
    nlohmann::json points = nlohmann::json::array();
    // Whole stage units read best in the log and are finer than any finger.
    for (const eng::Point& p : path) points.push_back({std::lround(p.x), std::lround(p.y)});
    nlohmann::json fields = {{"what", what}, {"path", std::move(points)}};
    if (hold > 0) fields["hold"] = hold;
    if (repeat > 0) fields["repeat"] = repeat;
    if (!target.empty()) fields["target"] = target;
    return fields;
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

// What blocks the whole game (the message popup), and its latest set of lines.
struct Cover {
    bool up = false;
    ExpectSet lines;
};

Cover& cover() {
    static Cover c;
    return c;
}

void coverLine(nlohmann::json fields) {
    Cover& c = cover();
    c.up = true;
    const double t = GameLog::now();
    if (t != c.lines.t) c.lines.lines.clear();
    c.lines.t = t;
    c.lines.lines.push_back(fields);
    GameLog::log("expect", std::move(fields));
}

void writeExpect(nlohmann::json fields) {
    if (cover().up) return;  // no finger reaches the screen: the line stays in its latest set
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
    if (!write || cover().up) return;  // under a cover the lines wait in the screen's latest set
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
    nlohmann::json fields = expectFields(what, path, hold, repeat, target);
    remember(fields);
    writeExpect(std::move(fields));
}

void GameLog::expectNone() {
    nlohmann::json fields = {{"what", "none"}};
    remember(fields);
    writeExpect(std::move(fields));
}

void GameLog::overlayExpect(const std::string& what, const std::vector<eng::Point>& path,
                            const std::string& target) {
    log("expect", expectFields(what, path, 0, 0, target));
}

void GameLog::expectAgain() {
    if (cover().up) {
        // Something over the cover went: the cover's own lines again.
        const std::vector<nlohmann::json> lines = cover().lines.lines;
        for (const nlohmann::json& fields : lines) log("expect", fields);
        return;
    }
    const std::vector<nlohmann::json> lines = screenExpects().lines;
    for (const nlohmann::json& fields : lines) writeExpect(fields);
    screenExpects() = ExpectSet{now(), lines};
}

void GameLog::coverExpect(const std::string& what, const std::vector<eng::Point>& path,
                          const std::string& target) {
    coverLine(expectFields(what, path, 0, 0, target));
}

void GameLog::coverExpectNone() {
    coverLine({{"what", "none"}});
}

void GameLog::uncover() {
    if (!cover().up) return;
    cover() = Cover{};
    expectAgain();
}

void GameLog::resetForTests() {
    screenExpects() = ExpectSet{};
    cover() = Cover{};
}
