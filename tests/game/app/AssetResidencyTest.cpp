// Atlas sheets come and go with the screens in view: a long play across every kind of screen shows every
// frame as it looks with every sheet kept, a lost device brings back what is in, and a sheet whose file is
// gone or broken by the time a screen needs it stops the game with the message it stops the start with.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/AssetPath.h"
#include "engine/display/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/Sanitizer.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AssetResidencyTest : public ::testing::Test {
protected:
    void SetUp() override { _dir = fs::temp_directory_path() / ("residency_" + std::to_string(::getpid())); }
    void TearDown() override {
        eng::AssetPath::setRoot(_defaultRoot);
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    // The frame now, drawn as the residency leaves it and again with every sheet brought in: the two
    // saved pictures, read back from their files. Answers the sheets' bytes in after the first.
    size_t expectSameWithEverySheet(GameHarness& h, const std::string& where) {
        fs::create_directories(_dir);
        const fs::path managed = _dir / "managed.png", kept = _dir / "kept.png";
        EXPECT_TRUE(h.app().saveScreenshot(managed.string()));
        const size_t resident = h.app().graphics().residentEvictableBytes();
        h.app().graphics().setResidency(false);
        EXPECT_TRUE(h.app().saveScreenshot(kept.string()));
        // Back to what the screen itself holds: the frame drawn once more lets the rest go, so the next
        // screen finds only this one's sheets in.
        h.app().graphics().setResidency(true);
        h.app().graphics().trimAfterNextFrame();
        EXPECT_TRUE(h.app().saveScreenshot(managed.string()));
        EXPECT_LE(h.app().graphics().residentEvictableBytes(), resident) << where;
        EXPECT_TRUE(fileBytes(managed) == fileBytes(kept)) << "the frame differs at " << where;
        return resident;
    }
    // A folder with every asset linked, so one of them can be taken away or broken.
    fs::path linkedAssets() {
        const fs::path dir = _dir / "assets";
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(_defaultRoot))
            fs::create_symlink(entry.path(), dir / entry.path().filename());
        return dir;
    }
    fs::path _dir;
    std::string _defaultRoot = eng::AssetPath::root();
};

}  // namespace

TEST_F(AssetResidencyTest, ALongPlayAcrossEveryScreenDrawsAsWithEverySheetKept) {
    GameHarness::Options o;
    o.autoplay = true;
    o.autoplayReaction = 0;
    GameHarness h(o);
    eng::Graphics& g = h.app().graphics();
    const size_t atTitle = expectSameWithEverySheet(h, "the title");
    size_t total = 0;
    for (eng::TextureAtlas* a :
         {&Assets::getCommons(), &Assets::getAtlas(), &Assets::getAtlas2(), &Assets::getAtlas3(),
          &Assets::getAtlasIcon(), &Assets::getAtlasDeco(), &Assets::getBg(), &Assets::getAdfree()})
        for (const eng::TextureSource* page : a->pages()) total += size_t(page->width()) * page->height() * 4;
    EXPECT_LT(atTitle, total / 2) << "the title holds only what it draws";

    // Title -> choice -> recipe 0's scenes -> the ending -> replay -> the choice -> recipe 1: each screen
    // is shot once its wipe has gone (its first drawn frame lets the screen before's sheets go).
    std::vector<int> shot;
    int last = -1;
    bool leftEnding = false;
    const bool reached = h.advanceUntil(
        [&] {
            if (h.fakes().photoLibrary.isOpen()) h.fakes().photoLibrary.deliver(std::nullopt);
            if (h.firstTime("screen", "name", "ingame") < 0) return false;
            const int scene = h.inGame().cScene();
            if (scene != last) {
                leftEnding = leftEnding || last == 11;
                last = scene;
                h.advance(0.6);
                const size_t resident = expectSameWithEverySheet(h, "scene " + std::to_string(scene));
                EXPECT_LT(resident, total * 3 / 4) << "scene " << scene;
                shot.push_back(scene);
            }
            return leftEnding && scene == 12;
        },
        500);
    ASSERT_TRUE(reached) << "stuck in scene " << h.inGame().cScene();
    EXPECT_GE(shot.size(), 14u);
    EXPECT_GT(g.lateLoads(), 0) << "sheets were let go and brought in again";
}

TEST_F(AssetResidencyTest, ALostDeviceBringsBackTheSheetsInAndLeavesTheOthersOut) {
    GameHarness::Options o;
    o.scene = 5;
    GameHarness h(o);
    h.advance(1);
    eng::Graphics& g = h.app().graphics();
    fs::create_directories(_dir);
    ASSERT_TRUE(h.app().saveScreenshot((_dir / "before.png").string()));
    const size_t resident = g.residentEvictableBytes();
    // What the GPU holds is lost: the device reset leaves every texture undefined (here: red).
    const eng::TextureSource* sheet = Assets::getAtlas3().source();
    ASSERT_TRUE(sheet->resident());
    eng::Bitmap red(sheet->width(), sheet->height(), 0xFF0000FF);
    ASSERT_EQ(SDL_UpdateTexture(sheet->sdlTexture(), nullptr, red.data(), red.pitch()), 0);
    g.reuploadAll();
    ASSERT_TRUE(h.app().saveScreenshot((_dir / "after.png").string()));
    EXPECT_TRUE(fileBytes(_dir / "before.png") == fileBytes(_dir / "after.png"));
    EXPECT_EQ(g.residentEvictableBytes(), resident) << "what was out stays out";
}

TEST_F(AssetResidencyTest, ASheetGoneOrBrokenWhenAScreenNeedsItStopsWithTheMessageOfTheStart) {
    struct Case {
        const char* what;
        void (*spoil)(const fs::path&);
    };
    const Case cases[] = {
        {"gone", [](const fs::path& f) { fs::remove(f); }},
        {"broken",
         [](const fs::path& f) {
             // The header still tells its size; the picture data after it is garbage.
             std::vector<std::uint8_t> bytes = fileBytes(f);
             fs::remove(f);
             for (size_t i = 40; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7);
             std::ofstream(f, std::ios::binary)
                 .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(_dir, ec);
        const fs::path assets = linkedAssets();
        eng::AssetPath::setRoot(assets.string());
        const fs::path sheet =
            assets / "AtlasTextureGame2.png";  // the cutting board's, first drawn in scene 1

        // At start: the sheet is spoiled before the game runs and a screen needs it at once.
        c.spoil(sheet);
        std::string atStart;
        try {
            GameHarness::Options o;
            o.scene = 1;
            GameHarness h(o);
            h.advance(1);
            h.app().saveScreenshot((_dir / "start.png").string());
        } catch (const std::runtime_error& e) {
            atStart = e.what();
        }
        ASSERT_NE(atStart.find("AtlasTextureGame2"), std::string::npos) << atStart;

        // Later: the title plays with the sheet whole; it is spoiled before the kitchen needs it.
        fs::remove(sheet);
        fs::create_symlink(fs::path(_defaultRoot) / "AtlasTextureGame2.png", sheet);
        std::string later;
        try {
            GameHarness::Options o;
            o.autoplay = true;
            o.autoplayReaction = 0;
            GameHarness h(o);
            h.app().saveScreenshot((_dir / "title.png").string());
            c.spoil(sheet);
            h.advanceUntil(
                [&] {
                    if (h.firstTime("screen", "name", "ingame") < 0 || h.inGame().cScene() < 1) return false;
                    h.advance(0.6);
                    h.app().saveScreenshot((_dir / "scene1.png").string());
                    return true;
                },
                60);
        } catch (const std::runtime_error& e) {
            later = e.what();
        }
        EXPECT_EQ(later, atStart);
    }
}

TEST_F(AssetResidencyTest, APictureOfItsOwnIsDecodedWhenBroughtInAndLetGoWithAScreenThatDoesNotDrawIt) {
    GameHarness::Options o;
    o.scene = 1;
    GameHarness h(o);
    h.advance(0.5);
    eng::Graphics& g = h.app().graphics();
    // A popup's background: its size is known from the file's header before anything is decoded.
    std::unique_ptr<eng::TextureSource> picture = Assets::makeTexture("PopBg");
    EXPECT_FALSE(picture->resident());
    EXPECT_TRUE(picture->evictable());
    EXPECT_EQ(picture->width(), 440);
    EXPECT_EQ(picture->height(), 300);
    // What the scene decodes ahead is in first (the loader's budget could make the picture wait for it).
    for (int i = 0; i < 5000 && g.loader().pending() > 0; ++i) {
        g.loader().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const size_t out = g.residentEvictableBytes();
    g.loader().loadNow({picture.get()});
    ASSERT_TRUE(picture->resident());
    EXPECT_EQ(g.residentEvictableBytes(), out + 440 * 300 * 4);
    // The next screen's first frame does not draw it: it goes, and comes back when asked for again.
    g.beginFrame();
    g.trimUnused();
    EXPECT_FALSE(picture->resident());
    g.loader().loadNow({picture.get()});
    EXPECT_TRUE(picture->resident());
}

TEST_F(AssetResidencyTest, APictureOfItsOwnGoesOnceItHasNotBeenDrawnForACoupleOfSeconds) {
    GameHarness::Options o;
    o.scene = 1;
    GameHarness h(o);
    h.advance(0.5);
    eng::Application& app = h.app();
    std::unique_ptr<eng::TextureSource> picture = Assets::makeTexture("PopBg");
    ASSERT_TRUE(picture->letGoUnseen());
    // Every frame drawn, as in a window.
    auto drawFor = [&](double seconds) {
        h.advanceUntil(
            [&] {
                app.requestDraw();
                return false;
            },
            seconds);
    };
    eng::Image* shown = app.classicStage().addChild(std::make_unique<eng::Image>(picture->fullTexture()));
    drawFor(3);
    EXPECT_TRUE(picture->resident()) << "shown: kept, the screen in view unchanged";
    shown->setVisible(false);
    drawFor(1);
    EXPECT_TRUE(picture->resident()) << "a second unseen is not long enough";
    drawFor(2.5);
    EXPECT_FALSE(picture->resident()) << "let go once unseen for longer";
    shown->setVisible(true);
    drawFor(0.1);
    EXPECT_TRUE(picture->resident()) << "decoded again when it shows again";
    app.classicStage().removeChild(shown);
}

#if defined(__GLIBC__)
TEST_F(AssetResidencyTest, AfterTheEndingsReplayTheChoiceHoldsItsOwnPicturesAndNothingLetGoStaysInMemory) {
    // The ending at twice the resolution, drawn and decorated (its canvas, its passes into the plate and
    // the drawing layer), then the replay: drawn at the choice, the ending's sheets and its canvas are
    // let go and out of the process, with nothing of them left in the driver or the loader. The
    // pictures' blocks are mapped on their own, so the mapped total tells.
    GameHarness::Options o;
    o.width = 1080, o.height = 1920, o.contentScale = 2;  // the screens' sheets apart
    o.scene = 11;
    GameHarness h(o);
    eng::Graphics& g = h.app().graphics();
    fs::create_directories(_dir);
    const std::string shot = (_dir / "frame.png").string();
    h.advance(0.6);
    ASSERT_TRUE(h.app().saveScreenshot(shot));
    // What is mapped beside the live textures and the pixels kept on the CPU, before anything was let
    // go: the window's frame, the captures' buffers.
    auto besides = [&g] {
        return std::ptrdiff_t(mallinfo2().hblkhd) - std::ptrdiff_t(g.uploadedBytes() + g.keptPixelBytes());
    };
    const std::ptrdiff_t fixed = besides();
    const std::string ending = "Game/InGame/EndingScreen/";
    h.tapOn(ending + "decoBtn");
    h.advance(0.2);
    h.drag({100, 200}, {300, 220}, 0.2);
    ASSERT_TRUE(h.app().saveScreenshot(shot));
    h.tapOn(ending + "replayBtn");  // back to the main mode: the drawing is baked
    h.advance(0.3);
    ASSERT_TRUE(h.app().saveScreenshot(shot));
    const size_t atEnding = g.uploadedBytes();
    h.tapOn(ending + "replayBtn");  // the replay
    h.advance(0.5);
    ASSERT_EQ(h.inGame().cScene(), 0);
    ASSERT_TRUE(h.app().saveScreenshot(shot));  // the choice's first frame lets the ending's pictures go
    ASSERT_TRUE(h.app().saveScreenshot(shot));
    const size_t atChoice = g.uploadedBytes();
    EXPECT_LT(atChoice, atEnding / 2) << "the ending's sheets and canvas are let go";
    // glibc's own counts of its mapped blocks: none under a sanitizer, whose allocator is its own.
#if !CRUMBELO_ASAN
    EXPECT_LT(besides(), fixed + 4 * 1024 * 1024)
        << (besides() - fixed) / 1024 << " KB more mapped than the live pictures account for";
#else
    (void)fixed;
#endif
    expectSameWithEverySheet(h, "the choice after the replay");
}
#endif
