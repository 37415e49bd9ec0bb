// The crumbelo program itself: bad input on the command line and in scripts gets a clear message and a
// failing exit status; a driver plays the title and the recipe choice through standard input.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/StageView.h"

namespace fs = std::filesystem;

namespace {

struct Child {
    pid_t pid = -1;
    int in = -1, err = -1;  // its standard input (ours to write) and error output (ours to read)
};

// Starts the program; `asNobody`: drop root first so folder permissions hold as for a user.
Child start(const std::vector<std::string>& args, bool asNobody = false) {
    int inPipe[2], errPipe[2];
    if (::pipe(inPipe) != 0 || ::pipe(errPipe) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(inPipe[0], 0);
        ::dup2(errPipe[1], 2);
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::close(inPipe[1]);
        ::close(errPipe[0]);
        if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        std::vector<char*> argv;
        std::string program = CRUMBELO_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(98);
    }
    ::close(inPipe[0]);
    ::close(errPipe[1]);
    return {pid, inPipe[1], errPipe[0]};
}

struct Finished {
    int status = -1;
    std::string err;
};

Finished finish(Child& c, int seconds = 60) {
    if (c.in >= 0) ::close(c.in), c.in = -1;
    Finished f;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buf[4096];
    for (;;) {
        pollfd p{c.err, POLLIN, 0};
        int left = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        if (left <= 0 || ::poll(&p, 1, left) <= 0) {
            ::kill(c.pid, SIGKILL);
            f.err += "[killed: no end in time]";
            break;
        }
        ssize_t n = ::read(c.err, buf, sizeof buf);
        if (n <= 0) break;
        if (f.err.size() < (1u << 20)) f.err.append(buf, size_t(n));
    }
    ::close(c.err);
    int ws = 0;
    ::waitpid(c.pid, &ws, 0);
    f.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    return f;
}

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crumbelo_program_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "storage");
    }
    void TearDown() override {
        std::error_code ec;
        for (const char* sub : {"", "private", "pictures", "caches"})
            fs::permissions(dir / "readonly" / sub, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

}  // namespace

TEST_F(ProgramTest, BadInputGetsAClearMessageAndAFailingStatus) {
    const std::string storage = (dir / "storage").string();
    // Storage that exists, folders and all, but cannot be written.
    for (const char* sub : {"", "private", "pictures", "caches"})
        fs::create_directories(dir / "readonly" / sub);
    for (const char* sub : {"private", "pictures", "caches", ""})
        fs::permissions(dir / "readonly" / sub, fs::perms::owner_read | fs::perms::owner_exec |
                                                    fs::perms::group_read | fs::perms::group_exec |
                                                    fs::perms::others_read | fs::perms::others_exec);
    const std::string hugeLine = "1 touch " + std::string(1 << 20, '9') + " began 1 2\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* mention;
        bool asNobody = false;
    };
    const Case table[] = {
        {"touch id past the int range",
         {"--touches", file("ids.txt", "0 wait\n1 touch 4294967296 began 9 9\n")},
         1,
         "line 2"},
        {"alert number past the int range",
         {"--touches", file("alert.txt", "1 alert 1099511627776\n")},
         1,
         "line 1"},
        {"endless seconds", {"--seconds", "inf"}, 2, "--seconds"},
        {"not a number of seconds", {"--seconds", "nan"}, 2, "--seconds"},
        {"empty storage name", {"--storage", ""}, 2, "--storage"},
        {"read-only storage", {"--storage", (dir / "readonly").string()}, 1, "cannot be written", true},
        {"a folder as script", {"--touches", dir.string()}, 1, "folder"},
        {"an endless script", {"--touches", "/dev/zero"}, 1, "larger than"},
        {"a huge bad line", {"--touches", file("huge.txt", hugeLine)}, 1, "line 1"},
        {"script and log the same file",
         {"--touches", file("same.txt", "1 wait\n"), "--events", (dir / "same.txt").string()},
         2,
         "same file"},
        {"screenshot on a full disk", {"--screenshot", "/dev/full"}, 1, "screenshot"},
        {"event log on a full disk", {"--events", "/dev/full"}, 1, "event log"},
        {"screenshot into no folder",
         {"--screenshot", (dir / "none" / "x.png").string(), "--seconds", "600"},
         1,
         "no such folder"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--headless", "--seed", "1"};
        bool hasStorage = false, hasSeconds = false;
        for (const auto& a : c.args) hasStorage |= a == "--storage", hasSeconds |= a == "--seconds";
        if (!hasStorage) args.insert(args.end(), {"--storage", storage});
        if (!hasSeconds) args.insert(args.end(), {"--seconds", "1"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        Child child = start(args, c.asNobody);
        ASSERT_GT(child.pid, 0);
        Finished f = finish(child);
        EXPECT_EQ(f.status, c.status) << f.err;
        EXPECT_NE(f.err.find(c.mention), std::string::npos) << f.err;
        EXPECT_LT(f.err.size(), 4000u) << "the message echoes too much";
    }
    // The same script still written by the run that was refused.
    std::ifstream same(dir / "same.txt");
    std::string kept((std::istreambuf_iterator<char>(same)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "1 wait\n");
}

namespace {
// Follows the event log a running game writes, line by line.
class LogReader {
public:
    explicit LogReader(fs::path path) : _path(std::move(path)) {}
    // Waits (wall time) until the log holds {"ev":"wait","t":t}; answers every entry read so far.
    const std::vector<nlohmann::json>& until(double t, int seconds = 30) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            readNew();
            for (const auto& e : _entries)
                if (e.value("ev", "") == "wait" && std::abs(e.value("t", -1.0) - t) < 1e-6) return _entries;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "the game never reached " << t;
        return _entries;
    }
    // Every entry written so far, without waiting.
    const std::vector<nlohmann::json>& sofar() {
        readNew();
        return _entries;
    }

private:
    void readNew() {
        std::ifstream f(_path, std::ios::binary);
        f.seekg(std::streamoff(_offset));
        std::string line;
        while (std::getline(f, line)) {
            if (f.eof()) break;  // a line still being written
            _offset += line.size() + 1;
            _entries.push_back(nlohmann::json::parse(line));
        }
    }
    fs::path _path;
    size_t _offset = 0;
    std::vector<nlohmann::json> _entries;
};

bool has(const std::vector<nlohmann::json>& log, const std::string& ev, const std::string& field,
         const nlohmann::json& value) {
    for (const auto& e : log)
        if (e.value("ev", "") == ev && e.contains(field) && e[field] == value) return true;
    return false;
}
}  // namespace

TEST_F(ProgramTest, ADriverPlaysTheTitleAndTheRecipeChoiceThroughStandardInput) {
    const fs::path events = dir / "events.jsonl";
    Child game = start({"--headless", "--seed", "1", "--storage", (dir / "storage").string(), "--touches",
                        "-", "--events", events.string()});
    ASSERT_GT(game.pid, 0);
    auto say = [&](const std::string& line) {
        std::string text = line + "\n";
        ASSERT_EQ(::write(game.in, text.data(), text.size()), ssize_t(text.size()));
    };
    LogReader log(events);
    double t = 0;
    // Step a quarter second at a time until the title is shown; the game waits for every line.
    do say(std::to_string(t += 0.25) + " wait");
    while (!has(log.until(t), "screen", "name", "intro") && t < 5);
    ASSERT_TRUE(has(log.until(t), "screen", "name", "intro"));
    say(std::to_string(t + 0.1) + " touch 0 began 240 400");
    say(std::to_string(t + 0.15) + " touch 0 ended 240 400");
    while (!has(log.until(t), "screen", "name", "ingame") && t < 12) say(std::to_string(t += 0.25) + " wait");
    ASSERT_TRUE(has(log.until(t), "screen", "name", "ingame"));
    // The cards take touches after their entrance; a tap then picks the second recipe.
    say(std::to_string(t += 1.5) + " wait");
    log.until(t);
    say(std::to_string(t + 0.05) + " touch 0 began 240 306");
    say(std::to_string(t + 0.1) + " touch 0 ended 240 306");
    say(std::to_string(t += 1.0) + " wait");
    const auto& entries = log.until(t);
    EXPECT_TRUE(has(entries, "scene", "n", 12)) << "the second recipe's first scene did not start";
    // Nothing ran past the horizon: the last entry is the wait itself.
    EXPECT_LE(entries.back().value("t", 0.0), t + 1e-6);
    Finished f = finish(game);
    EXPECT_EQ(f.status, 0) << f.err;
}

// The driver's loop of the README at its edges: a first `0 wait`, a wait for a time already reached, and
// a horizon between two frames, which the game never runs past.
TEST_F(ProgramTest, ADriverIsAnsweredAtOnceAndTheGameNeverRunsPastTheHorizon) {
    auto run = [&](const std::string& name) {
        const fs::path events = dir / (name + ".jsonl");
        Child game = start({"--headless", "--seed", "1", "--storage", (dir / "storage").string(), "--touches",
                            "-", "--events", events.string()});
        return std::make_pair(game, events);
    };
    auto sayTo = [](Child& game, const std::string& line) {
        std::string text = line + "\n";
        ASSERT_EQ(::write(game.in, text.data(), text.size()), ssize_t(text.size()));
    };
    auto timeOf = [](const std::vector<nlohmann::json>& log, const std::string& ev, const std::string& name) {
        for (const auto& e : log)
            if (e.value("ev", "") == ev && e.value("name", "") == name) return e.value("t", -1.0);
        return -1.0;
    };
    // When the title comes, in frames of 1/60 s.
    double title = -1;
    {
        auto [game, events] = run("first");
        ASSERT_GT(game.pid, 0);
        LogReader log(events);
        sayTo(game, "3 wait");
        title = timeOf(log.until(3), "screen", "intro");
        Finished f = finish(game);
        EXPECT_EQ(f.status, 0) << f.err;
    }
    ASSERT_GT(title, 0.1);

    auto [game, events] = run("second");
    ASSERT_GT(game.pid, 0);
    LogReader log(events);
    // Before its first frame the game has reached time 0: the first wait is answered by itself.
    sayTo(game, "0 wait");
    log.until(0, 10);
    // A horizon 5 ms before the title's frame: the frame before it ends in time, the title's frame past it.
    const double horizon = std::round((title - 0.005) * 1000) / 1000;
    sayTo(game, std::to_string(horizon) + " wait");
    log.until(horizon, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the game now waits for the driver
    for (const auto& e : log.sofar()) EXPECT_LE(e.value("t", 0.0), horizon + 1e-9) << e.dump();
    EXPECT_LT(timeOf(log.sofar(), "screen", "intro"), 0) << "the title's frame ran past the horizon";
    EXPECT_EQ(log.sofar().back().value("ev", ""), "wait");
    // A wait for a time already passed is answered at once too.
    sayTo(game, "0.1 wait");
    log.until(0.1, 10);
    const double after = std::round((title + 0.005) * 1000) / 1000;
    sayTo(game, std::to_string(after) + " wait");
    EXPECT_NEAR(timeOf(log.until(after, 10), "screen", "intro"), title, 1e-6);
    Finished f = finish(game);
    EXPECT_EQ(f.status, 0) << f.err;
}

TEST_F(ProgramTest, AWindowOpensAtTheLargestSizeOfTheStagesShapeThatFitsTheScreenAndSizeForcesOne) {
    // A window (not headless) on the display the tests have; its size is read from the screenshot.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Rect usable{};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known) GTEST_SKIP() << "the display tells no usable area";
    auto sizeOf = [](const fs::path& png) {
        std::ifstream in(png, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        auto be = [&](int at) {
            return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
                   int(header[at + 3]);
        };
        return std::pair<int, int>{be(16), be(20)};
    };
    const struct {
        std::vector<std::string> size;
        int w, h;
    } cases[] = {
        {{},
         eng::StageView::largestWindow(usable.w, usable.h, 0, 0, 480, 800).width,
         eng::StageView::largestWindow(usable.w, usable.h, 0, 0, 480, 800).height},
        {{"--size", "300x700"}, 300, 700},
    };
    for (const auto& c : cases) {
        const fs::path shot = dir / "window.png";
        std::vector<std::string> args = {
            "--seconds", "0.5", "--storage", (dir / "storage").string(), "--screenshot", shot.string()};
        args.insert(args.end(), c.size.begin(), c.size.end());
        Child child = start(args);
        Finished f = finish(child);
        ASSERT_EQ(f.status, 0) << f.err;
        auto [w, h] = sizeOf(shot);
        // The frame may take a few pixels on a real desktop; the offscreen display has none.
        EXPECT_LE(w, c.w) << testing::PrintToString(c.size);
        EXPECT_GE(w, c.w - 16) << testing::PrintToString(c.size);
        EXPECT_LE(h, c.h) << testing::PrintToString(c.size);
        EXPECT_GE(h, c.h - 64) << testing::PrintToString(c.size);
        if (c.size.empty()) {
            EXPECT_NEAR(double(w) / h, 0.6, 0.01) << "the stage's shape";
        }
    }
}
