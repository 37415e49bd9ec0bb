// The crumbelo program itself, run as a player's or a script's command line would: a clean headless run
// writes its event log and screenshot and exits 0; a start-up that cannot open its files says why and exits
// non-zero.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"
#include "tests/platform/desktop/TempFolder.h"

namespace {

struct ProgramRun {
    int status = -1;  // the exit status, or -1 when the program did not exit by itself
    std::string err;  // what it wrote to standard error
};

// Runs the program with these arguments (quoted; the test builds them) in `dir`.
ProgramRun runCrumbelo(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    std::string command = std::string("cd '") + dir.string() + "' && '" CRUMBELO_PATH "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2> crumbelo.err > /dev/null";
    int raw = std::system(command.c_str());
    ProgramRun r;
    if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    std::ifstream err(dir / "crumbelo.err");
    r.err.assign(std::istreambuf_iterator<char>(err), {});
    return r;
}

std::vector<nlohmann::json> readLog(const std::filesystem::path& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace

// The title, one tap, the kitchen: every line of the log is an object with its time and kind, in time
// order, and the screenshot is the window's PNG.
TEST(CrumbeloProgram, AHeadlessRunWritesItsEventLogAndScreenshotAndExitsZero) {
    TempFolder tmp;
    std::ofstream(tmp.path() / "tap.txt") << "1.5 touch 0 began 240 400\n1.55 touch 0 ended 240 400\n";
    ProgramRun r = runCrumbelo(
        tmp.path(), {"--headless", "--seconds", "6", "--size", "240x400", "--seed", "3", "--storage", "store",
                     "--touches", "tap.txt", "--events", "events.jsonl", "--screenshot", "shot.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto log = readLog(tmp.path() / "events.jsonl");
    ASSERT_FALSE(log.empty());
    double last = 0;
    std::vector<std::string> screens;
    bool sceneZero = false;
    for (const auto& e : log) {
        ASSERT_TRUE(e.is_object()) << e;
        ASSERT_TRUE(e.contains("t") && e["t"].is_number()) << e;
        ASSERT_TRUE(e.contains("ev") && e["ev"].is_string()) << e;
        EXPECT_GE(e["t"].get<double>(), last) << e;
        last = e["t"].get<double>();
        if (e["ev"] == "screen") screens.push_back(e["name"]);
        if (e["ev"] == "scene" && e["n"] == 0) sceneZero = true;
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"logo", "intro", "ingame"}));
    EXPECT_TRUE(sceneZero) << "the tap on the title starts the kitchen";
    EXPECT_LE(last, 6.0);
    auto shot = eng::Bitmap::load((tmp.path() / "shot.png").string());
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 240);
    EXPECT_EQ(shot->height(), 400);
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "store")) << "storage where it was asked for";
}

// A start-up that cannot open what it was asked to write to stops at once (the failures of a run that has
// started, and bad scripts and options, are in ProgramTest).
TEST(CrumbeloProgram, AStartUpThatCannotOpenItsFilesSaysWhyAndExitsNonZero) {
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string said;  // part of the message on standard error
        int status;        // 2: a wrong command line; 1: the run failed
    };
    const std::vector<Case> cases = {
        {"event log in a missing folder", {"--events", "missing/events.jsonl"}, "missing/events.jsonl", 1},
        {"storage that is a file", {"--storage", "afile"}, "afile", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        std::ofstream(tmp.path() / "afile") << "x";
        std::vector<std::string> args = {"--headless", "--seconds", "0.1", "--size", "48x80"};
        if (c.args.front() != "--storage") args.insert(args.end(), {"--storage", "store"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramRun r = runCrumbelo(tmp.path(), args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(tmp.path() / "missing"));
    }
}

// The range scenes played from their scripts in docs/scripts, as a driver would: each plays to its clear
// and the next scene, and every looping pot sound started is stopped by the time the scene has gone.
TEST(CrumbeloProgram, TheFryingAndCurryScriptsPlayToTheirClears) {
    struct Case {
        int scene;
        const char* script;
        double seconds;
    };
    for (const Case& c : {Case{5, "fry5.txt", 14}, Case{18, "curry18.txt", 27}}) {
        SCOPED_TRACE(c.script);
        TempFolder tmp;
        const std::string script = std::string(CRUMBELO_SOURCE_DIR) + "/docs/scripts/" + c.script;
        ProgramRun r = runCrumbelo(tmp.path(), {"--headless", "--scene", std::to_string(c.scene), "--seconds",
                                                std::to_string(c.seconds), "--seed", "1", "--storage",
                                                "store", "--touches", script, "--events", "events.jsonl"});
        ASSERT_EQ(r.status, 0) << r.err;
        int loopsOn = 0, maxOn = 0;
        bool next = false;
        for (const auto& e : readLog(tmp.path() / "events.jsonl")) {
            if (e["ev"] == "loop") loopsOn += e["on"].get<bool>() ? 1 : -1, maxOn = std::max(maxOn, loopsOn);
            if (e["ev"] == "scene" && e["n"] == c.scene + 1) next = true;
        }
        EXPECT_TRUE(next) << "the scene was cleared and the kitchen moved on";
        EXPECT_EQ(loopsOn, 0) << "no looping sound left behind";
        EXPECT_LE(maxOn, 2) << "the pot sound and the mixing sound at most";
    }
}
