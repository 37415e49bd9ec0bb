// Frames of play in the middle of a gesture: each station is played from its own expect lines up to the
// gesture named below, and every frame of that gesture (pressed, moved through its path, held, lifted)
// and the frames after it are counted, drawn as on a phone. The log is written to an --events file as a
// driver reads it (the lines are built in storage kept from line to line; with nobody reading, nothing
// is built at all). Every station allocates nothing in any of those frames (the figures are printed too,
// for docs/performance.md).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/AllocationCount.h"
#include "engine/app/Application.h"
#include "engine/app/EventLog.h"
#include "engine/input/InputEvent.h"
#include "game/objects/PlatedMeatObj.h"
#include "tests/harness/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Frames counted after the gesture's last touch: what it sets going (a cut, a sound, a tween, a line).
constexpr int AFTER = 12;

// One station's gesture: the scene it is played from, which offered line is the one to count, and which
// of the lines on the way to it to follow (the first of a set when none is given; `choose`, when given,
// picks from the whole set instead).
struct Station {
    const char* name;
    int scene;
    std::function<bool(const json&)> counted;
    std::function<bool(const json&)> follow = nullptr;
    std::function<const json*(const std::vector<json>&)> choose = nullptr;
    double limit = 40;  // seconds of game time to reach the gesture
};

bool what(const json& line, const char* w) {
    return line.value("what", "") == w;
}
bool target(const json& line, const char* t) {
    return line.value("target", "") == t;
}

// Follows the expect lines of the game's --events file, one finger, a frame per point.
class Player {
public:
    Player(GameHarness& h, const fs::path& file) : _h(h), _file(file) {
        // The lines written while the harness booted are in memory; the rest go to the file only.
        for (const json& e : h.events("expect")) take(e);
        eng::EventLog& log = eng::EventLog::shared();
        log.keepInMemory(0);
        log.clearEntries();
        EXPECT_TRUE(log.open(file.string()));
        _in.open(file);
    }
    ~Player() { eng::EventLog::shared().close(); }

    // Runs one frame and reads the lines it wrote.
    long long frame() {
        _h.frames(1);
        const long long n = _h.app().lastFrameAllocations();
        _counts.push_back(n);
        read();
        return n;
    }
    void inject(eng::TouchPhase phase, const json& p) {
        _h.app().inject(eng::InputEvent::touch(ID, phase, p[0].get<float>(), p[1].get<float>()));
        _touches.push_back({phase, p[0].get<float>(), p[1].get<float>(), _frameNo});
    }
    // Plays a line; every frame it takes is counted when `counting`.
    void play(const json& line, bool counting) {
        const json& path = line["path"];
        if (!path.is_array() || path.empty()) return;
        const int holdFrames = static_cast<int>(line.value("hold", 0.0) * 60 + 0.5);
        const int repeat = std::max(1, line.value("repeat", 1));
        if (counting) _counts.clear();
        inject(eng::TouchPhase::Began, path[0]);
        step();
        for (int r = 0; r < repeat; ++r)
            for (size_t i = (r == 0 ? 1 : 0); i < path.size(); ++i) {
                inject(eng::TouchPhase::Moved, path[i]);
                step();
            }
        for (int i = 0; i < holdFrames; ++i) step();
        inject(eng::TouchPhase::Ended, path.back());
        step();
        for (int i = 0; i < AFTER; ++i) step();
        if (counting) _counted.insert(_counted.end(), _counts.begin(), _counts.end());
    }
    // The latest set of offered lines (those written at the newest line's time).
    const std::vector<json>& offers() const { return _set; }
    bool fresh() const { return _fresh; }
    void seen() { _fresh = false; }
    const std::vector<long long>& counted() const { return _counted; }

    struct Touch {
        eng::TouchPhase phase;
        float x, y;
        long long frame;
    };
    const std::vector<Touch>& touches() const { return _touches; }
    long long frameNo() const { return _frameNo; }

    static constexpr int ID = 1;

private:
    void step() {
        frame();
        ++_frameNo;
    }
    void take(const json& e) {
        if (e.value("ev", "") != "expect") return;
        const double t = e.value("t", -1.0);
        if (t != _setT) _set.clear();
        _setT = t;
        _set.push_back(e);
        _fresh = true;
    }
    void read() {
        std::string line;
        while (true) {
            const auto at = _in.tellg();
            if (!std::getline(_in, line) || _in.eof()) {
                // A line not yet whole: read it again once the frame that writes it is flushed.
                _in.clear();
                _in.seekg(at);
                return;
            }
            if (!line.empty()) take(json::parse(line));
        }
    }

    GameHarness& _h;
    fs::path _file;
    std::ifstream _in;
    std::vector<json> _set;
    double _setT = -1;
    bool _fresh = false;
    std::vector<long long> _counts, _counted;
    std::vector<Touch> _touches;
    long long _frameNo = 0;
};

// Plays the station from its lines; the frames of its counted gestures, or an empty list when they never
// came. `touches` gets every touch made and the frame (from the start of play) it was made in.
std::vector<long long> playStation(const Station& s, std::vector<Player::Touch>& touches, long long& frames) {
    GameHarness::Options o;
    o.scene = s.scene;
    GameHarness h(o);
    const fs::path file =
        fs::temp_directory_path() / ("crumbelo_alloc_" + std::to_string(::getpid()) + ".jsonl");
    std::vector<long long> counted;
    {
        Player p(h, file);
        int left = 1;
        const int limit = static_cast<int>(s.limit * 60);
        while (left > 0 && p.frameNo() < limit) {
            if (!p.fresh()) {
                p.frame();
                continue;
            }
            p.seen();
            const std::vector<json> set = p.offers();
            const json* chosen = nullptr;
            for (const json& line : set)
                if (s.counted(line)) chosen = &line;
            const bool counting = chosen != nullptr;
            if (!chosen && s.choose) chosen = s.choose(set);
            if (!chosen && !s.choose)
                for (const json& line : set)
                    if (!chosen && (!s.follow || s.follow(line)) && line.contains("path")) chosen = &line;
            if (!chosen) {
                p.frame();
                continue;
            }
            const json line = *chosen;
            // As on a phone, the counted frames are all drawn; the way there is drawn only when asked (the
            // renderer's first frames after a pause set up its own state, so drawing starts a beat ahead).
            h.app().setDrawEveryFrame(counting);
            // A child's beat before the finger comes, as the autoplay waits.
            for (int i = 0; i < (counting ? 20 : 12); ++i) p.frame();
            p.play(line, counting);
            if (counting) --left;
        }
        counted = p.counted();
        touches = p.touches();
        frames = p.frameNo();
        if (left > 0) counted.clear();
    }
    fs::remove(file);
    return counted;
}

// The plate decorated with stickers: the menu's sticker icon, then the popup's first item, until
// STICKERS lie on the plate; then a drag of the last one is counted (every other sticker is offered
// in the same set, written as it is let go).
constexpr int STICKERS = 50;

int stickerNumber(const json& l) {
    const std::string t = l.value("target", "");
    return t.rfind("sticker", 0) == 0 ? std::atoi(t.c_str() + 7) : -1;
}

const json* decorate(const std::vector<json>& set) {
    const bool menu = std::any_of(set.begin(), set.end(), [](const json& l) { return target(l, "nextBtn"); });
    for (const json& l : set)
        if (target(l, menu ? "icon2" : "icon0") && l.contains("path")) return &l;
    // On the way to the menu (the ladle, the sauce): the set's first gesture.
    if (!menu)
        for (const json& l : set)
            if (l.contains("path")) return &l;
    return nullptr;
}

const Station STATIONS[] = {
    {"a pen stroke on the ending's canvas", 11,
     [](const json& l) { return target(l, "DrawTest") && what(l, "stroke"); },
     [](const json& l) { return target(l, "decoBtn"); }},
    {"the knife's stroke on the cutting board", 1,
     [](const json& l) { return what(l, "chop") || what(l, "sideways") || what(l, "row"); }},
    {"the peeler", 13, [](const json& l) { return what(l, "peel"); }},
    {"a drag of the tongs", 5, [](const json& l) { return what(l, "drag"); }},
    {"stirring with the whisk", 2, [](const json& l) { return what(l, "stir"); }},
    {"stirring the curry", 18, [](const json& l) { return what(l, "stir"); }},
    {"holding the burner's knob", 5, [](const json& l) { return what(l, "hold"); }},
    {"a bite of the finished plate", 11, [](const json& l) { return target(l, "plate"); }},
    {"the palette opening", 11, [](const json& l) { return target(l, "drawBtn"); },
     [](const json& l) { return target(l, "decoBtn"); }},
    {"a drag of the 50th sticker on the plate", 10,
     [](const json& l) { return what(l, "drag") && stickerNumber(l) == STICKERS - 1; }, nullptr, decorate,
     120},
};

}  // namespace

TEST(StationAllocations, FramesOfAGestureAtEachStation) {
    if (eng::allocationsSoFar() < 0) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    for (const Station& s : STATIONS) {
        SCOPED_TRACE(s.name);
        std::vector<Player::Touch> touches;
        long long frames = 0;
        const std::vector<long long> counts = playStation(s, touches, frames);
        ASSERT_FALSE(counts.empty()) << "the gesture was never offered in scene " << s.scene;
        const long long most = *std::max_element(counts.begin(), counts.end());
        long long sum = 0;
        for (long long n : counts) sum += n;
        std::printf("%-45s scene %2d: %zu frames, most %lld, all %lld allocations\n", s.name, s.scene,
                    counts.size(), most, sum);
        std::string perFrame;
        for (long long n : counts) perFrame += std::to_string(n) + " ";
        EXPECT_EQ(most, 0) << s.name << " (scene " << s.scene
                           << ") allocated in a frame of its gesture or the " << AFTER
                           << " after it; allocations per frame: " << perFrame;
    }
}
