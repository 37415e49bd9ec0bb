// Event log entries with the application's clock. Expect lines are kept (the screen's latest set, each
// cover's, the lines held under the scene wipe) in records that keep their storage, so writing them allocates
// nothing.
#include "game/app/GameLog.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/app/Application.h"

namespace {
using Listener = std::function<void(const std::string&, const nlohmann::json&)>;
Listener& listener() {
    static Listener fn;
    return fn;
}

// One expect line; assigning into a record reuses its strings' and path's storage.
struct ExpectLine {
    std::string what;
    std::vector<eng::Point> path;
    double hold = 0;
    int repeat = 0;
    std::string target;
    bool none() const { return what == "none"; }
};

// Lines written at one time (t), kept in records that are reused: `count` of `lines` are in use.
struct LineSet {
    double t = -1;
    std::vector<ExpectLine> lines;
    size_t count = 0;
    void clear() { count = 0; }
    bool empty() const { return count == 0; }
    ExpectLine& back() { return lines[count - 1]; }
    ExpectLine& add(const ExpectLine& from) {
        if (count == lines.size()) lines.emplace_back();
        ExpectLine& to = lines[count++];
        to.what.assign(from.what);
        to.path.assign(from.path.begin(), from.path.end());
        to.hold = from.hold;
        to.repeat = from.repeat;
        to.target.assign(from.target);
        return to;
    }
};

LineSet& screenExpects() {  // the screen's latest set (those logged at the time of the newest one)
    static LineSet set;
    return set;
}

struct HeldExpects {
    bool holding = false;
    LineSet set;  // the latest frame's lines, set.t the time they were written
};
HeldExpects& held() {
    static HeldExpects h;
    return h;
}

// What lies over the screen and takes its touches, one record per kind of cover, and its latest set of
// lines; a higher index lies above a lower one.
struct CoverLines {
    bool up = false;
    LineSet lines;
};
constexpr size_t COVERS = static_cast<size_t>(GameLog::Cover::ALERT) + 1;

std::array<CoverLines, COVERS>& covers() {
    static std::array<CoverLines, COVERS> c;
    return c;
}

CoverLines& cover(GameLog::Cover which) {
    return covers()[static_cast<size_t>(which)];
}

// The topmost cover up, or nullptr when the screen is uncovered.
CoverLines* topCover() {
    auto& all = covers();
    for (size_t i = COVERS; i-- > 0;)
        if (all[i].up) return &all[i];
    return nullptr;
}

// The line being written, filled in storage kept from line to line.
const ExpectLine& scratch(std::string_view what, std::span<const eng::Point> path = {}, double hold = 0,
                          int repeat = 0, std::string_view target = {}) {
    static ExpectLine line;
    line.what.assign(what);
    line.path.assign(path.begin(), path.end());
    line.hold = hold;
    line.repeat = repeat;
    line.target.assign(target);
    return line;
}

// Lines of one time kept in a set: a newer time starts it again, and so does a "none" (the latest word on
// what came before it) or a line after one.
void keepIn(LineSet& set, const ExpectLine& line) {
    const double t = GameLog::now();
    if (t != set.t || line.none() || (!set.empty() && set.back().none())) set.clear();
    set.t = t;
    set.add(line);
}

void clearSet(LineSet& set) {
    set.clear();
    set.t = -1;
}

void remember(const ExpectLine& line) {
    keepIn(screenExpects(), line);
}

// Whole stage units read best in the log and are finer than any finger.
void writeLine(const ExpectLine& line) {
    static std::string path;
    path.clear();
    path += '[';
    char buf[24];
    for (size_t i = 0; i < line.path.size(); ++i) {
        if (i) path += ',';
        path += '[';
        auto r = std::to_chars(buf, buf + sizeof buf, std::lround(line.path[i].x));
        path.append(buf, static_cast<size_t>(r.ptr - buf));
        path += ',';
        r = std::to_chars(buf, buf + sizeof buf, std::lround(line.path[i].y));
        path.append(buf, static_cast<size_t>(r.ptr - buf));
        path += ']';
    }
    path += ']';
    eng::LogField fields[5];
    size_t n = 0;
    fields[n++] = {"what", line.what};
    if (!line.none()) fields[n++] = {"path", eng::LogValue::raw(path)};
    if (line.hold > 0) fields[n++] = {"hold", line.hold};
    if (line.repeat > 0) fields[n++] = {"repeat", line.repeat};
    if (!line.target.empty()) fields[n++] = {"target", line.target};
    GameLog::log("expect", std::span<const eng::LogField>(fields, n));
}

void writeExpect(const ExpectLine& line) {
    if (topCover()) return;  // no finger reaches the screen: the line stays in its latest set
    HeldExpects& h = held();
    if (h.holding) {
        // A new frame's lines replace the earlier ones, as they would for a reader of the log; "none" is
        // the latest word on what came before it, and a line after it replaces it.
        if (h.set.t != GameLog::now() || line.none() || (!h.set.empty() && h.set.back().none()))
            h.set.clear();
        h.set.t = GameLog::now();
        h.set.add(line);
        return;
    }
    writeLine(line);
}

void expectLine(const ExpectLine& line) {
    remember(line);
    writeExpect(line);
}
}  // namespace

void GameLog::holdExpects() {
    held().holding = true;
}

void GameLog::releaseExpects(bool write) {
    HeldExpects& h = held();
    if (!h.holding) return;
    h.holding = false;
    // Written from a set of its own: a line written may not come back into the one being walked.
    static LineSet lines;
    lines.clear();
    for (size_t i = 0; i < h.set.count; ++i) lines.add(h.set.lines[i]);
    h.set.clear();
    h.set.t = -1;
    if (!write || topCover()) return;  // under a cover the lines wait in the screen's latest set
    for (size_t i = 0; i < lines.count; ++i) writeLine(lines.lines[i]);
}

void GameLog::setListener(Listener fn) {
    listener() = std::move(fn);
}

double GameLog::now() {
    eng::Application* app = eng::Application::instance();
    return app ? app->time() : 0.0;
}

bool GameLog::wanted() {
    return listener() || eng::EventLog::shared().wanted();
}

void GameLog::log(std::string_view ev, std::initializer_list<eng::LogField> fields) {
    log(ev, std::span<const eng::LogField>(fields.begin(), fields.size()));
}

void GameLog::log(std::string_view ev, std::span<const eng::LogField> fields) {
    eng::EventLog& log = eng::EventLog::shared();
    if (listener()) {
        // The listener hears the entry as JSON (it is a tool that plays the game, not play itself).
        nlohmann::json entry = nlohmann::json::parse(log.format(now(), ev, fields));
        entry.erase("t");
        entry.erase("ev");
        Listener fn = listener();
        fn(std::string(ev), entry);
    }
    log.log(now(), ev, fields);
}

void GameLog::log(std::string_view ev, const nlohmann::json& fields) {
    if (!wanted()) return;
    std::vector<eng::LogField> list;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            list.push_back({it.key(), eng::LogValue(it.value())});
    log(ev, std::span<const eng::LogField>(list));
}

void GameLog::expect(std::string_view what, std::span<const eng::Point> path, double hold, int repeat,
                     std::string_view target) {
    if (!wanted()) return;
    expectLine(scratch(what, path, hold, repeat, target));
}

void GameLog::expectNone() {
    if (!wanted()) return;
    expectLine(scratch("none"));
}

void GameLog::expectOnce(std::string_view what, std::initializer_list<eng::Point> path,
                         std::string_view target) {
    if (!wanted() || topCover()) return;
    writeLine(scratch(what, std::span<const eng::Point>(path.begin(), path.size()), 0, 0, target));
}

namespace {
// What now lies on top offers its latest lines again: the topmost cover's, or the screen's.
void writeTopAgain() {
    if (const CoverLines* top = topCover()) {
        for (size_t i = 0; i < top->lines.count; ++i) writeLine(top->lines.lines[i]);
        return;
    }
    LineSet& set = screenExpects();
    for (size_t i = 0; i < set.count; ++i) writeExpect(set.lines[i]);
    set.t = GameLog::now();
}

void coverLine(GameLog::Cover which, const ExpectLine& line) {
    CoverLines& c = cover(which);
    c.up = true;
    keepIn(c.lines, line);
    // A cover under another one keeps its line for when the one above goes.
    if (topCover() == &c) writeLine(line);
}
}  // namespace

void GameLog::coverExpect(Cover which, std::string_view what, std::span<const eng::Point> path,
                          std::string_view target) {
    coverLine(which, scratch(what, path, 0, 0, target));
}

void GameLog::coverExpectNone(Cover which) {
    coverLine(which, scratch("none"));
}

void GameLog::uncover(Cover which) {
    CoverLines& c = cover(which);
    if (!c.up) return;
    const bool wasTop = topCover() == &c;
    c.up = false;
    clearSet(c.lines);
    if (wasTop) writeTopAgain();
}

void GameLog::resetForTests() {
    clearSet(screenExpects());
    for (CoverLines& c : covers()) {
        c.up = false;
        clearSet(c.lines);
    }
}
