// Saving the ending's picture off the frame: the file is written by a worker, the "save" line and the
// toast come when it is there, saves begun while one runs are all written in order, and leaving the app
// waits for the saves under way. Pictures are read back from the files on disk (the desktop storage).
// Quitting during a save and a disk that fills between saves are rows of BadInputTest (whole runs).
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "game/native/ContactMgr.h"
#include "game/util/PictureSaver.h"
#include "platform/desktop/DesktopStorage.h"
#include "tests/game/objects/common/EndingTestUtil.h"

using namespace ending_test;
namespace fs = std::filesystem;

namespace {

class TempFolder {
public:
    TempFolder() : _path(fs::temp_directory_path() / ("crumbelo_saver_" + std::to_string(::getpid()))) {
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// The ending of recipe 0 with the desktop storage in a folder of its own.
struct DiskEnding {
    TempFolder folder;
    std::unique_ptr<plat::DesktopStorage> storage;
    GameHarness h{[this] {
        GameHarness::Options o = endingOptions();
        o.prepare = [this](plat::FakeServices& f) {
            storage = std::make_unique<plat::DesktopStorage>(plat::DesktopStorage::Folders{
                folder.path() / "private", folder.path() / "pictures", folder.path() / "caches"});
            f.services()->storage = storage.get();
        };
        return o;
    }()};

    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& c : h.fakes().nativeExtensions.context(ContactMgr::EXTENSION_ID).callsOf("ToastMsg"))
            out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }
    // The saved picture of a "save" line, decoded from its file.
    std::optional<eng::Bitmap> picture(const nlohmann::json& save) {
        const auto file = storage->mapPhonePath(save.value("path", ""));
        if (!file) return std::nullopt;
        const auto bytes = storage->readFile(*file);
        if (!bytes) return std::nullopt;
        return eng::Bitmap::decode(*bytes);
    }
};

}  // namespace

TEST(PictureSaver, TheFrameOfTheTapGoesOnAndTheToastComesWithTheFile) {
    DiskEnding e;
    e.h.advance(0.6);
    e.h.tapOn(at("photoBtn"));
    EXPECT_EQ(e.h.get<EndingScreen>(ENDING).savesUnderWay(), 1u);
    EXPECT_TRUE(e.h.events("save").empty());
    EXPECT_TRUE(e.toasts().empty());
    ASSERT_TRUE(waitForSaves(e.h));
    const auto saves = e.h.events("save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].value("ok", false));
    ASSERT_EQ(e.toasts().size(), 1u);
    EXPECT_EQ(e.toasts()[0], "File saved! " + saves[0].value("path", ""));
    const auto saved = e.picture(saves[0]);
    ASSERT_TRUE(saved) << "the file does not hold a picture";
    EXPECT_EQ(saved->width(), 480);
    EXPECT_EQ(saved->height(), 800);
    EXPECT_EQ(saved->pixel(10, 10) & 0xFF, 0xFFu) << "opaque";
    // All or nothing: no half-written temporary file is left beside it.
    size_t files = 0;
    for (const auto& f : fs::recursive_directory_iterator(e.folder.path() / "pictures"))
        files += f.is_regular_file();
    EXPECT_EQ(files, 1u);
}

// The app leaves the foreground (a phone may end it there) in the very frame the saves began: every
// picture is written and reported before the game goes on in the background, in the order they began.
TEST(PictureSaver, LeavingTheAppWaitsForTheSavesUnderWay) {
    DiskEnding e;
    e.h.advance(0.6);
    e.h.tapOn(at("photoBtn"));
    e.h.tapOn(at("mailBtn"));
    ASSERT_EQ(e.h.get<EndingScreen>(ENDING).savesUnderWay(), 2u);
    e.h.background();
    EXPECT_EQ(e.h.get<EndingScreen>(ENDING).savesUnderWay(), 0u);
    const auto saves = e.h.events("save");
    ASSERT_EQ(saves.size(), 2u);
    const double left = e.h.events("lifecycle").back().value("t", 0.0);
    for (const auto& s : saves) {
        EXPECT_TRUE(s.value("ok", false));
        EXPECT_NEAR(s.value("t", 0.0), left, GameHarness::LOG_TIME_ROUNDING) << "reported later";
        EXPECT_TRUE(e.picture(s)) << s.dump();
    }
    EXPECT_LT(saves[0].value("path", ""), saves[1].value("path", ""));
    EXPECT_EQ(e.toasts().size(), 2u);
    e.h.foreground();
    e.h.advance(1);
    EXPECT_EQ(e.h.events("save").size(), 2u) << "a save was reported twice";
}
