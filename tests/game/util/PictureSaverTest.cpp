// Saving the ending's picture off the frame: the file is written by a worker, the "save" line and the
// toast come when it is there, saves begun while one runs are all written in order, and leaving the app
// waits for the saves under way. The picture is drawn in the frame of the tap and read back in the next:
// a quit, the back key, leaving the app or a lost device in between still save that very picture.
// Pictures are read back from the files on disk (the desktop storage).
// Quitting during a save and a disk that fills between saves are rows of BadInputTest (whole runs).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/render/Graphics.h"
#include "game/native/ContactMgr.h"
#include "game/util/PictureSaver.h"
#include "game/util/PlindoUtil.h"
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

namespace {

// What the capture at once gives in this state: the stage without the main buttons, as a saved picture
// shows it.
eng::Bitmap pictureNow(GameHarness& h) {
    std::vector<eng::DisplayObject*> hidden;
    for (const char* b : {"replayBtn", "decoBtn", "photoBtn", "mailBtn", "loadBgBtn"}) {
        eng::DisplayObject& button = h.get(at(b));
        if (button.visible()) button.setVisible(false), hidden.push_back(&button);
    }
    eng::Bitmap shot = PlindoUtil::captureStage(h.app().stage(), 0, 0, 480, 800);
    for (eng::DisplayObject* b : hidden) b->setVisible(true);
    return shot;
}

int differentPixels(const eng::Bitmap& a, const eng::Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

void loseDevice(GameHarness& h) {
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_TRUE(h.app().graphics().handleEvent(reset));
}

// What comes between the photo button's frame (the stage drawn for the picture) and the next frame,
// which reads the picture back.
struct Between {
    const char* name;
    std::function<void(GameHarness&)> step;
    bool earlierSave;  // a picture saved (and a bite taken) before, so the target holds another picture
};

class PictureReadLater : public testing::TestWithParam<Between> {};

}  // namespace

// The picture saved is the one of the tap, whatever comes before it is read back: the file, read back
// from the disk, holds exactly what capturing at once gives.
TEST_P(PictureReadLater, TheSavedFileHoldsThePictureOfTheTap) {
    const Between& between = GetParam();
    DiskEnding e;
    // Past the flash and the bubble, and without the cook (as with a photo background): nothing on the
    // stage moves by itself now.
    e.h.advance(3);
    e.h.get("Game/InGame/YoppaObj").setVisible(false);
    if (between.earlierSave) {
        e.h.tapOn(at("photoBtn"));
        ASSERT_TRUE(waitForSaves(e.h));
        e.h.tap(240, 420);  // a bite: the plate changes
        ASSERT_EQ(e.h.events("bite").size(), 1u);
        e.h.advance(3);
    }
    const eng::Bitmap still = pictureNow(e.h);
    e.h.frames(10);
    ASSERT_EQ(differentPixels(still, pictureNow(e.h)), 0) << "the stage moves: nothing to compare";
    const size_t savesBefore = e.h.events("save").size();
    e.h.tapOn(at("photoBtn"));
    ASSERT_EQ(e.h.get<EndingScreen>(ENDING).savesUnderWay(), 1u);
    between.step(e.h);
    ASSERT_TRUE(waitForSaves(e.h));
    const auto saves = e.h.events("save");
    ASSERT_EQ(saves.size(), savesBefore + 1);
    ASSERT_TRUE(saves.back().value("ok", false)) << saves.back().dump();
    const auto saved = e.picture(saves.back());
    ASSERT_TRUE(saved) << "the file does not hold a picture";
    EXPECT_EQ(differentPixels(*saved, still), 0);
    EXPECT_EQ(differentPixels(*saved, pictureNow(e.h)), 0);
    EXPECT_EQ(e.toasts().back(), "File saved! " + saves.back().value("path", ""));
}

INSTANTIATE_TEST_SUITE_P(
    PictureSaver, PictureReadLater,
    testing::Values(Between{"the next frame", [](GameHarness& h) { h.frames(1); }, false},
                    // The run ends with the tap's frame: quitting finishes the saves (as the program does
                    // after its frame loop).
                    Between{"quit", [](GameHarness&) { PictureSaver::finishAll(); }, false},
                    Between{"back key", [](GameHarness& h) { h.back(); }, false},
                    Between{"leaving the app", [](GameHarness& h) { h.background(); }, false},
                    Between{"a lost device", loseDevice, false},
                    Between{"a lost device after an earlier save", loseDevice, true},
                    // Part of the picture read back already: what comes after the device's loss must not
                    // be joined to it.
                    Between{"a lost device half way through the read-back",
                            [](GameHarness& h) {
                                h.frames(2);
                                loseDevice(h);
                            },
                            true}),
    [](const testing::TestParamInfo<Between>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A lost device after the ending went (a replay in the frame of the tap): there is no picture to draw
// again, and the save says so with its toast rather than writing another picture.
TEST(PictureSaver, APictureLostWithTheDeviceAfterTheEndingWentFailsWithItsToast) {
    DiskEnding e;
    e.h.advance(3);
    const eng::Point photo = e.h.centreOf(at("photoBtn")), replay = e.h.centreOf(at("replayBtn"));
    e.h.touch(1, eng::TouchPhase::Began, photo.x, photo.y);
    e.h.touch(2, eng::TouchPhase::Began, replay.x, replay.y);
    // Both fingers lift in one frame: the photo first, then the replay ends the ending.
    e.h.app().inject(eng::InputEvent::touch(1, eng::TouchPhase::Ended, photo.x, photo.y));
    e.h.app().inject(eng::InputEvent::touch(2, eng::TouchPhase::Ended, replay.x, replay.y));
    e.h.frames(1);
    ASSERT_FALSE(e.h.get<EndingScreen>(ENDING).visible()) << "the replay did not end the ending";
    ASSERT_EQ(e.h.get<EndingScreen>(ENDING).savesUnderWay(), 1u);
    loseDevice(e.h);
    ASSERT_TRUE(waitForSaves(e.h));
    const auto saves = e.h.events("save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_FALSE(saves[0].value("ok", true));
    ASSERT_EQ(e.toasts().size(), 1u);
    EXPECT_EQ(e.toasts()[0], "File save failed!");
    size_t files = 0;
    if (fs::exists(e.folder.path() / "pictures"))
        for (const auto& f : fs::recursive_directory_iterator(e.folder.path() / "pictures"))
            files += f.is_regular_file();
    EXPECT_EQ(files, 0u);
}
