// Bad input that still hurts: pictures that lie about their size or run past their end, an identity file that
// names one string a thousand times, touches far beyond the screen, a tool let go under the screen's edge, a
// full disk, a quit request while the game waits. One row per input: each ends well, and in bounded memory.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/EventLog.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PictureDecoder.h"
#include "game/app/IdentityFile.h"
#include "game/app/Main.h"
#include "game/objects/TongsObj.h"
#include "game/screens/InGame.h"
#include "platform/UrlPolicy.h"
#include "tests/game/objects/RangeTestUtil.h"
#include "tests/game/objects/common/EndingTestUtil.h"
#include "tests/harness/GameHarness.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The peak resident memory of this process so far, in kilobytes.
long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// What one row may add to the process's peak: far below what any of these inputs took unbounded (from
// 1.8 GB for the large JPEG to 14 GB for the lying PNG).
constexpr long ROW_GROWTH_KB = 256 * 1024;

std::vector<std::uint8_t> fixture(const std::string& name) {
    std::ifstream in(fs::path(CRUMBELO_SOURCE_DIR) / "tests/game/app/fixtures" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A JPEG of w x h grey pixels, encoded a row at a time (nothing of its size is ever held).
std::vector<std::uint8_t> jpegOf(int w, int h, int quality = 30) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w), c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3, c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3, 0x80);
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

// A small real JPEG whose frame header claims w x h: the data ends long before such a picture would.
std::vector<std::uint8_t> lyingJpeg(int w, int h) {
    std::vector<std::uint8_t> b = jpegOf(16, 16);
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xC0) {
            b[i + 5] = std::uint8_t(h >> 8), b[i + 6] = std::uint8_t(h);
            b[i + 7] = std::uint8_t(w >> 8), b[i + 8] = std::uint8_t(w);
            break;
        }
    return b;
}

// A JPEG whose frame header names 7-bit samples: libjpeg gives up in the middle of its header (its error
// jump, not a warning).
std::vector<std::uint8_t> sevenBitJpeg() {
    std::vector<std::uint8_t> b = jpegOf(16, 16);
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xC0) {
            b[i + 4] = 7;
            break;
        }
    return b;
}

// --- AMF 3 identity files that name one thing many times ---------------------------------------------

void u29(std::vector<std::uint8_t>& out, std::uint32_t v) {
    if (v < 0x80) {
        out.push_back(std::uint8_t(v));
    } else if (v < 0x4000) {
        out.push_back(std::uint8_t(0x80 | (v >> 7))), out.push_back(std::uint8_t(v & 0x7F));
    } else {
        out.push_back(std::uint8_t(0x80 | (v >> 14))), out.push_back(std::uint8_t(0x80 | ((v >> 7) & 0x7F)));
        out.push_back(std::uint8_t(v & 0x7F));
    }
}

void inlineString(std::vector<std::uint8_t>& out, const std::string& s) {
    u29(out, std::uint32_t(s.size() << 1) | 1);
    out.insert(out.end(), s.begin(), s.end());
}

// An object whose traits have `sealed` members all named by reference to one long string (string-table
// entry 0), each member's value the same kind of object again by traits reference, `depth` deep, then
// null; the top object ends with a dynamic `id`. Read with copies, every level copies the whole traits.
std::vector<std::uint8_t> sharedTraitsFile(int sealed, int depth, size_t nameLength) {
    std::vector<std::uint8_t> b = {0x0A};
    u29(b, std::uint32_t(sealed) << 4 | 0x0B);           // inline traits, dynamic, `sealed` members
    inlineString(b, std::string(nameLength, 'n'));       // the class name: entry 0 of the string table
    for (int i = 0; i < sealed; ++i) b.push_back(0x00);  // every member's name: a reference to entry 0
    // Member 0 is the nested chain; the others null.
    std::function<void(int)> member = [&](int level) {
        if (level == depth) {
            b.push_back(0x01);
            return;
        }
        b.push_back(0x0A), b.push_back(0x01);  // an object with the traits of table entry 0
        member(level + 1);
        for (int i = 1; i < sealed; ++i) b.push_back(0x01);
        b.push_back(0x01);  // no dynamic members
    };
    member(0);
    for (int i = 1; i < sealed; ++i) b.push_back(0x01);
    inlineString(b, "id");
    b.push_back(0x06), inlineString(b, "shared-traits-id");
    b.push_back(0x01);  // end of the dynamic members (the empty string)
    return b;
}

// A dynamic object whose `id` is given `count` times, each a reference to one long string.
std::vector<std::uint8_t> repeatedIdFile(int count, size_t length) {
    std::vector<std::uint8_t> b = {0x0A, 0x0B, 0x01};
    inlineString(b, "id");
    b.push_back(0x06), inlineString(b, std::string(length, 'x'));  // entry 1
    for (int i = 1; i < count; ++i) {
        b.push_back(0x00);                     // the name: a reference to "id"
        b.push_back(0x06), b.push_back(0x02);  // the value: a reference to the long string
    }
    b.push_back(0x01);
    return b;
}

// --- running the program ------------------------------------------------------------------------------

struct Run {
    int status = -1;  // exit status, or 128 + the signal that ended it
    std::string err;
};

// Runs the built game (through `wrapper` when given, e.g. a namespace with a full disk); standard input
// is an open pipe nobody writes to until `whileRunning` has run.
Run runProgram(const std::vector<std::string>& args, const std::function<void(pid_t)>& whileRunning = {},
               const std::vector<std::string>& wrapper = {}) {
    const fs::path errFile =
        fs::temp_directory_path() / ("crumbelo_badinput_err_" + std::to_string(::getpid()));
    int in[2];
    if (::pipe(in) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::close(in[1]);
        std::FILE* e = std::fopen(errFile.c_str(), "w");
        if (e) ::dup2(fileno(e), 2);
        std::FILE* null = std::fopen("/dev/null", "w");
        if (null) ::dup2(fileno(null), 1);
        std::vector<std::string> all = wrapper;
        all.push_back(CRUMBELO_PROGRAM);
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (whileRunning) whileRunning(pid);
    int ws = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (::waitpid(pid, &ws, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &ws, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(in[1]);
    Run r;
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    fs::remove(errFile);
    return r;
}

std::vector<json> readLog(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

class TempDir {
public:
    TempDir() : _path(fs::temp_directory_path() / ("crumbelo_badinput_" + std::to_string(::getpid()))) {
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// The reference service on loopback, its data in `data`, for a run of the game on a disk of its own.
struct Service {
    explicit Service(const fs::path& data) {
        const fs::path program = fs::path(CRUMBELO_PROGRAM).parent_path() / "crumbelo-service";
        int out[2];
        if (::pipe(out) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl(program.c_str(), program.c_str(), "--port", "0", "--data", data.c_str(), "--log",
                    "/dev/null", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        fd = out[0];
        std::string banner;
        char c;
        while (banner.find('\n') == std::string::npos && ::read(fd, &c, 1) == 1) banner += c;
        const size_t at = banner.find("http://");
        if (at != std::string::npos) url = banner.substr(at, banner.find('\n') - at);
    }
    ~Service() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        if (fd >= 0) ::close(fd);
    }
    pid_t pid = -1;
    int fd = -1;
    std::string url;
};

// --- the rows -----------------------------------------------------------------------------------------

// Pictures picked from the photo library at the ending.
void photos() {
    using namespace ending_test;
    const std::vector<std::uint8_t> bigJpeg = jpegOf(8000, 6000);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
        const char* why;  // part of the logged reason when refused
    };
    const Case cases[] = {
        {"a PNG header claiming 60000 x 60000", fixture("huge-claim.png"), false,
         "larger than the game reads"},
        {"a whole PNG past the bound", fixture("over-bound.png"), false, "larger than the game reads"},
        {"a BMP header claiming 60000 x 60000", fixture("huge-claim.bmp"), false, "not a PNG or JPEG"},
        {"an SVG claiming 60000 x 60000", fixture("huge-claim.svg"), false, "not a PNG or JPEG"},
        {"a JPEG header claiming 65000 x 65000", lyingJpeg(65000, 65000), false,
         "larger than the game reads"},
        {"a JPEG header claiming 16000 x 12000", lyingJpeg(16000, 12000), true, ""},
        {"a real 8000 x 6000 JPEG", bigJpeg, true, ""},
        {"a JPEG of 7-bit samples", sevenBitJpeg(), false, "a broken JPEG"},
        {"a few bytes of nothing", {1, 2, 3}, false, "not a PNG or JPEG"},
        // Found by the fuzzer: a chunk longer than the file, which the PNG reader read again for ever.
        {"a PNG whose chunk runs past its end", fixture("chunk-past-end.png"), false, "cut short"},
    };
    GameHarness h{endingOptions()};
    h.advance(0.6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = h.events("photo").size();
        h.tapOn(at("loadBgBtn"));
        ASSERT_TRUE(h.fakes().photoLibrary.deliver(c.bytes));
        h.frames(2);
        auto photos = h.events("photo");
        ASSERT_EQ(photos.size(), before + 1);
        EXPECT_EQ(photos.back()["ok"], c.ok) << photos.back().dump();
        if (!c.ok) {
            EXPECT_NE(photos.back().value("why", "").find(c.why), std::string::npos) << photos.back().dump();
        }
        // Nothing told the child: no toast, no popup.
        EXPECT_TRUE(h.events("toast").empty());
    }
    // A large JPEG is decoded scaled, to the smallest size still covering the background.
    const auto big = eng::PictureDecoder::decode(bigJpeg, 800, 480);
    ASSERT_TRUE(big.bitmap);
    EXPECT_EQ(big.bitmap->width(), 1000);
    EXPECT_EQ(big.bitmap->height(), 750);
    EXPECT_EQ(eng::PictureDecoder::jpegScale(1600, 960, 800, 480), 2);
    EXPECT_EQ(eng::PictureDecoder::jpegScale(1599, 960, 800, 480), 1);
    EXPECT_EQ(eng::PictureDecoder::jpegScale(960, 1600, 800, 480), 2);  // portrait covers 480 x 800
    // The ads' downloads are decoded within the same bounds, and refuse the same broken PNG.
    EXPECT_FALSE(eng::Bitmap::decode(fixture("chunk-past-end.png")));
    EXPECT_FALSE(eng::Bitmap::decode(fixture("huge-claim.png")));
    EXPECT_FALSE(eng::Bitmap::decode(lyingJpeg(65000, 65000)));
    EXPECT_FALSE(eng::Bitmap::decode(fixture("huge-claim.svg")));
    EXPECT_FALSE(eng::Bitmap::decode(fixture("svg-after-jpeg-bytes.bin"))) << "found by the fuzzer: a leak";
    EXPECT_FALSE(eng::Bitmap::decode(fixture("over-bound.png"))) << "5000 x 5000: past the bound";
    const auto small = eng::Bitmap(6, 4, 0xFF0000FF).encodePng();
    ASSERT_TRUE(small);
    const auto back = eng::Bitmap::decode(*small);
    ASSERT_TRUE(back) << "a whole small PNG, as the ads show";
    EXPECT_EQ(back->width(), 6);
    EXPECT_TRUE(eng::PictureDecoder::pngFramed(fixture("over-bound.png")));
    std::vector<std::uint8_t> cut = fixture("over-bound.png");
    cut.resize(cut.size() - 6);  // IEND's CRC cut off
    EXPECT_FALSE(eng::PictureDecoder::pngFramed(cut));
}

// Identity files that name one string or one list of members over and over.
void identityFiles() {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {"sealed names sharing one long string, nested", sharedTraitsFile(400, 60, 30000),
         "shared-traits-id"},
        {"sealed names sharing one long string, shallow", sharedTraitsFile(2000, 3, 20000),
         "shared-traits-id"},
        {"one long id named 10000 times", repeatedIdFile(10000, 20000), std::string(20000, 'x')},
        {"nested past the depth an identity has", sharedTraitsFile(2, 70, 10), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.bytes.size(), 64u * 1024) << "a file the game would read";
        EXPECT_EQ(IdentityFile::decode(c.bytes), c.id);
    }
    // Bytes that would take more work than one read may do (an array of two million nulls).
    std::vector<std::uint8_t> endless = {0x09};
    u29(endless, (2000000u << 1) | 1);
    endless.push_back(0x01);
    endless.insert(endless.end(), 2000000, 0x01);
    EXPECT_EQ(IdentityFile::decode(endless), std::nullopt);
    // Such a file in storage is unreadable: the game asks the device again and writes a good file.
    const std::vector<std::uint8_t>* unreadable[] = {&cases[3].bytes, &endless};
    for (const std::vector<std::uint8_t>* file : unreadable) {
        GameHarness h{GameHarness::Options{.prepare = [&](plat::FakeServices& f) {
            f.storage.files[f.storage.privateDir() / IdentityFile::FILE_NAME] = *file;
        }}};
        EXPECT_EQ(Main::DEVICE_ID, "fake-device-id");
        EXPECT_EQ(h.fakes().deviceIdentifier.calls, 1);
        EXPECT_EQ(IdentityFile::read(h.fakes().storage), "fake-device-id");
    }
}

// Touches far beyond the screen, in numbers a float cannot hold.
void hugeCoordinates() {
    {
        // The drawing canvas: a stroke to 1e30 stamps a bounded line, at once.
        using namespace ending_test;
        GameHarness h{endingOptions()};
        startDecorating(h);
        for (double far : {1e30, -1e30, 1e39, -1e39, std::nan("")}) {
            SCOPED_TRACE(far);
            h.touch(3, eng::TouchPhase::Began, 240, 300);
            h.app().inject(eng::InputEvent::touch(3, eng::TouchPhase::Moved, far, far));
            h.frames(1);
            h.app().inject(eng::InputEvent::touch(3, eng::TouchPhase::Ended, far, 300));
            h.frames(1);
        }
    }
    {
        // The frying station: the tongs dragged to infinity stay finite and the station goes on.
        using namespace range_test;
        GameHarness h{atScene(5)};
        h.advance(0.4);
        ASSERT_TRUE(playUntil(h, [&] {
            auto all = h.events("expect");
            return !all.empty() && all.back().value("what", "") == "drag";
        }));
        const json line = h.events("expect").back();
        ASSERT_EQ(line["what"], "drag");
        const float x0 = line["path"][0][0].get<float>(), y0 = line["path"][0][1].get<float>();
        h.touch(0, eng::TouchPhase::Began, x0, y0);
        for (double far : {1e39, -1e39, std::nan("")}) {
            h.app().inject(eng::InputEvent::touch(0, eng::TouchPhase::Moved, far, far));
            h.frames(1);
        }
        h.app().inject(eng::InputEvent::touch(0, eng::TouchPhase::Ended, 1e39, 1e39));
        h.frames(1);
        auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
        EXPECT_TRUE(std::isfinite(tongs.x()) && std::isfinite(tongs.y())) << tongs.x() << ", " << tongs.y();
        const size_t picks = h.events("fry_drop").size();
        EXPECT_TRUE(playUntil(h, [&] { return h.events("fry_drop").size() > picks; }));
    }
    // Where the numbers enter, they become a sane stage point.
    const eng::InputEvent e = eng::InputEvent::touch(0, eng::TouchPhase::Moved, 1e39, -1e39);
    EXPECT_EQ(e.x, 1440.f);
    EXPECT_EQ(e.y, -1600.f);
    EXPECT_EQ(eng::InputEvent::touch(0, eng::TouchPhase::Moved, std::nan(""), 5).x, -960.f);
}

// Every dragged tool let go at or below the screen's bottom edge (or off another edge) comes back where
// the press its station offers next takes it again, with the taller of the two masked edges.
struct Tool {
    const char* name;
    int scene;
    const char* what;  // the gesture its station offers
};
const Tool TOOLS[] = {
    {"knife", 1, "chop"}, {"peeler", 8, "peel"}, {"tongs", 5, "drag"},
    {"whisk", 3, "stir"}, {"spoon", 27, "stir"}, {"curry handle", 18, "stir"},
};

void toolLetGoUnderTheEdge(const Tool& tool) {
    using namespace range_test;
    {
        // At the bottom edge, below it, and (as fingers do) off the other edges.
        const eng::Point letGo[] = {{-1, 800}, {-1, 1000}, {-1, -300}, {-300, -1}, {800, -1}};
        for (eng::Point to : letGo) {
            GameHarness::Options o = atScene(tool.scene);
            o.dp = 480;  // a phone with the 64-unit mask
            GameHarness h{o};
            h.advance(0.4);
            auto offered = [&] {
                auto all = h.events("expect");
                return !all.empty() && all.back().value("what", "") == tool.what;
            };
            ASSERT_TRUE(playUntil(h, offered, 60));
            const json line = h.events("expect").back();
            const eng::Point p0 = {line["path"][0][0].get<float>(), line["path"][0][1].get<float>()};
            const eng::DisplayObject* toolHit = h.app().stage().hitTest(p0);
            ASSERT_NE(toolHit, nullptr);
            ASSERT_NE(toolHit->name(), "Bgmask_H") << "the station's own first line lies under the mask";
            if (to.x < 0 && to.x > -2) to.x = p0.x;
            if (to.y < 0 && to.y > -2) to.y = p0.y;
            SCOPED_TRACE(::testing::Message() << tool.name << " let go at " << to.x << ", " << to.y);
            const size_t lines = h.events("expect").size();
            h.touch(0, eng::TouchPhase::Began, p0.x, p0.y);
            for (int i = 1; i <= 12; ++i)
                h.touch(0, eng::TouchPhase::Moved, p0.x + (to.x - p0.x) * float(i) / 12,
                        p0.y + (to.y - p0.y) * float(i) / 12);
            h.touch(0, eng::TouchPhase::Ended, to.x, to.y);
            h.frames(2);
            auto all = h.events("expect");
            ASSERT_GT(all.size(), lines) << "no line after the tool was let go";
            const json& again = all.back();
            ASSERT_EQ(again["what"], tool.what) << again.dump();
            const eng::Point q0 = {again["path"][0][0].get<float>(), again["path"][0][1].get<float>()};
            const eng::DisplayObject* hit = h.app().stage().hitTest(q0);
            ASSERT_NE(hit, nullptr) << "nothing under " << q0.x << ", " << q0.y;
            EXPECT_EQ(hit, toolHit) << "the line's first point (" << q0.x << ", " << q0.y << ") takes "
                                    << hit->describe() << ", not the tool";
        }
    }
}

// A --photo that is no picture file is refused at start, with the reason.
void photoOption() {
    TempDir dir;
    std::ofstream(dir.path() / "empty.png").flush();
    fs::create_directories(dir.path() / "folder.png");
    struct Case {
        std::string photo;
        const char* mention;
    };
    const Case cases[] = {
        {(dir.path() / "missing.png").string(), "no such file"},
        {(dir.path() / "empty.png").string(), "is empty"},
        {(dir.path() / "folder.png").string(), "is a folder"},
        {"", "empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photo);
        Run r = runProgram(
            {"--headless", "--seconds", "1", "--storage", (dir.path() / "s").string(), "--photo", c.photo});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--photo"), std::string::npos) << r.err;
    }
}

// The log kept in memory is only what a reader asked for, and bounded.
void logInMemory() {
    eng::EventLog log;
    for (int i = 0; i < 10000; ++i) log.log(i, "frame", {{"n", i}});
    EXPECT_TRUE(log.entries().empty()) << "nothing reads them in a run of the game";
    log.keepInMemory(100);
    for (int i = 0; i < 10000; ++i) log.log(i, "frame", {{"n", i}});
    EXPECT_LE(log.entries().size(), 100u);
    EXPECT_EQ(log.entries().back()["n"], 9999);
    log.keepInMemory(10);
    EXPECT_EQ(log.entries().size(), 10u);
    EXPECT_EQ(log.entries().front()["n"], 9990);
}

// A full disk at start: the game plays, keeps its identity for the run, and a save fails with its
// toast; standard error says why each write failed.
void fullDisk() {
    if (std::system("unshare -r -m true >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "no mount namespace here: the full-disk row is not run\n");
        return;
    }
    TempDir dir;
    const fs::path disk = dir.path() / "disk", log = dir.path() / "e.jsonl";
    fs::create_directories(disk);
    const std::string script = std::string(CRUMBELO_SOURCE_DIR) + "/docs/scripts/ending0.txt";
    // The maker's service runs elsewhere, as it does for a phone (the embedded one would keep its data on
    // the full disk too): the reference service on loopback, its data in a folder that has room.
    Service service(dir.path() / "service");
    ASSERT_FALSE(service.url.empty()) << "the service did not start";
    const std::string url = service.url;
    // A 64 KB disk, filled to the last block, holding the storage folder.
    const std::string fill = "mount -t tmpfs -o size=64k tmpfs '" + disk.string() + "' && mkdir -p '" +
                             (disk / "s/private").string() + "' '" + (disk / "s/caches").string() +
                             "' && (dd if=/dev/zero of='" + (disk / "fill").string() +
                             "' bs=4k >/dev/null 2>&1; true) && exec \"$0\" \"$@\"";
    Run r =
        runProgram({"--headless", "--scene", "11", "--seed", "5", "--seconds", "11.5", "--touches", script,
                    "--storage", (disk / "s").string(), "--events", log.string(), "--service", url},
                   {}, {"unshare", "-r", "-m", "sh", "-c", fill});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("playing on"), std::string::npos) << r.err;
    const std::vector<json> entries = readLog(log);
    bool failedSave = false, failedToast = false, ending = false;
    for (const json& e : entries) {
        failedSave |= e["ev"] == "save" && e["ok"] == false;
        failedToast |= e["ev"] == "toast" && e["text"] == "File save failed!";
        ending |= e["ev"] == "ending";
    }
    EXPECT_TRUE(ending) << "the game played to the ending";
    EXPECT_TRUE(failedSave);
    EXPECT_TRUE(failedToast);
}

// A quit request ends a run that waits for its driver's next line; an IPv6 service address passes
// the link rules.
void quitAndIpv6() {
    TempDir dir;
    const fs::path log = dir.path() / "e.jsonl";
    auto started = std::chrono::steady_clock::now();
    Run r = runProgram(
        {"--headless", "--touches", "-", "--events", log.string(), "--storage", (dir.path() / "s").string()},
        [](pid_t pid) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            ::kill(pid, SIGTERM);
        });
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_LT(took, 60) << "the run did not end on SIGTERM";
    EXPECT_TRUE(plat::UrlPolicy::resolve("http://[::1]:8080/"));
}

// The picture is written off the frame: a run that ends right after the photo button (quitting in the
// middle of the save) still writes the whole picture and logs its save before the log closes.
void quitWhileSaving() {
    TempDir dir;
    const fs::path log = dir.path() / "e.jsonl", storage = dir.path() / "s";
    const std::string script = std::string(CRUMBELO_SOURCE_DIR) + "/docs/scripts/ending0.txt";
    // The script's photo button is let go at 8.85 s; the run ends a frame later.
    Run r = runProgram({"--headless", "--scene", "11", "--seed", "5", "--seconds", "8.87", "--touches",
                        script, "--storage", storage.string(), "--events", log.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> saves;
    for (const json& e : readLog(log))
        if (e["ev"] == "save") saves.push_back(e);
    ASSERT_EQ(saves.size(), 1u) << "the save under way at the end was not reported";
    EXPECT_TRUE(saves[0].value("ok", false));
    const std::string phone = saves[0].value("path", "");
    const std::string prefix = "/sdcard/";
    ASSERT_TRUE(phone.starts_with(prefix)) << phone;
    const fs::path file = storage / "pictures" / phone.substr(prefix.size());
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto picture = eng::Bitmap::decode(bytes);
    ASSERT_TRUE(picture) << file << " is not a whole picture";
    EXPECT_EQ(picture->width(), 480);
    EXPECT_EQ(picture->height(), 800);
}

// The disk fills between two runs that each save a picture: the second save fails with its toast, and the
// first picture is still there, byte for byte.
void diskFillsBetweenSaves() {
    if (std::system("unshare -r -m true >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "no mount namespace here: the disk-fills row is not run\n");
        return;
    }
    TempDir dir;
    const fs::path disk = dir.path() / "disk", log = disk / "e.jsonl", out = dir.path() / "out";
    fs::create_directories(disk);
    fs::create_directories(out);
    Service service(dir.path() / "service");
    ASSERT_FALSE(service.url.empty()) << "the service did not start";
    const std::string script = std::string(CRUMBELO_SOURCE_DIR) + "/docs/scripts/ending0.txt";
    const std::string d = "'" + disk.string() + "'", o = "'" + out.string() + "'";
    // An 8 MB disk: the first run saves, its pictures and log are copied out, the disk is filled to the
    // last block, the second run saves again; both folders are copied out of the namespace.
    const std::string steps = "mount -t tmpfs -o size=8m tmpfs " + d + " && mkdir -p " + d + "/s/private " +
                              d + "/s/caches && \"$0\" \"$@\" && cp " + d + "/e.jsonl " + o +
                              "/first.jsonl && cp -r " + d + "/s/pictures " + o +
                              "/first && (dd if=/dev/zero of=" + d +
                              "/fill bs=4k >/dev/null 2>&1; true) && (\"$0\" \"$@\"; cp " + d + "/e.jsonl " +
                              o + "/second.jsonl; cp -r " + d + "/s/pictures " + o + "/second)";
    Run r =
        runProgram({"--headless", "--scene", "11", "--seed", "5", "--seconds", "9.5", "--touches", script,
                    "--storage", (disk / "s").string(), "--events", log.string(), "--service", service.url},
                   {}, {"unshare", "-r", "-m", "sh", "-c", steps});
    EXPECT_EQ(r.status, 0) << r.err;
    auto saves = [&](const fs::path& file) {
        std::vector<json> list;
        for (const json& e : readLog(file))
            if (e["ev"] == "save" || (e["ev"] == "toast" && e.value("text", "").starts_with("File sav")))
                list.push_back(e);
        return list;
    };
    const auto first = saves(out / "first.jsonl"), second = saves(out / "second.jsonl");
    ASSERT_EQ(first.size(), 2u) << r.err;
    EXPECT_TRUE(first[0].value("ok", false));
    ASSERT_EQ(second.size(), 2u) << r.err;
    EXPECT_FALSE(second[0].value("ok", true));
    EXPECT_EQ(second[1].value("text", ""), "File save failed!");
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    // The first picture, in both copies, the same whole picture; no other file (no partial one) beside it.
    std::vector<fs::path> before, after;
    for (const auto& f : fs::recursive_directory_iterator(out / "first"))
        if (f.is_regular_file()) before.push_back(fs::relative(f.path(), out / "first"));
    for (const auto& f : fs::recursive_directory_iterator(out / "second"))
        if (f.is_regular_file()) after.push_back(fs::relative(f.path(), out / "second"));
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after, before) << "a file was added or went";
    auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    };
    const auto kept = bytes(out / "second" / after[0]);
    EXPECT_EQ(kept, bytes(out / "first" / before[0]));
    const auto picture = eng::Bitmap::decode(kept);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 480);
}

struct Row {
    std::string name;
    std::function<void()> run;
};

std::vector<Row> rows() {
    std::vector<Row> all = {
        {"1 and 5: huge, lying and foreign pictures", photos},
        {"2: identity files that name one thing many times", identityFiles},
        {"3: touches at 1e30 and beyond a float", hugeCoordinates},
        {"5: a --photo that is no picture file", photoOption},
        {"6: the event log in memory", logInMemory},
        {"7: a full disk at start", fullDisk},
        {"8: SIGTERM while waiting, an IPv6 service", quitAndIpv6},
        {"9: the run ends while a picture is being saved", quitWhileSaving},
        {"10: the disk fills between two saves", diskFillsBetweenSaves},
    };
    for (const Tool& tool : TOOLS)
        all.push_back({std::string("4: the ") + tool.name + " let go at or beyond the edges",
                       [&tool] { toolLetGoUnderTheEdge(tool); }});
    return all;
}

class BadInput : public testing::TestWithParam<Row> {};

}  // namespace

TEST_P(BadInput, EndsWellInBoundedMemory) {
    // A harness up and down first, so the row measures only what its input adds.
    { GameHarness warm{ending_test::endingOptions()}; }
    const long before = peakKb();
    GetParam().run();
    EXPECT_LT(peakKb() - before, ROW_GROWTH_KB) << "peak memory grew by " << (peakKb() - before) << " KB";
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::ValuesIn(rows()), [](const auto& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});
