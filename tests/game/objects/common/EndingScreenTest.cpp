// The ending screen: its start, replay in both modes, the drawing across modes and endings, the photo
// background with its scaling rules, saving, sharing and the rating prompt.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/render/RenderTexture.h"
#include "game/app/Assets.h"
#include "game/native/ContactMgr.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/common/EndingTestUtil.h"

using namespace ending_test;

namespace {

class EndingScreenTest : public ::testing::Test {
protected:
    EndingScreen& ending() { return h.get<EndingScreen>(ENDING); }
    plat::FakeNativeContext& contact() {
        return h.fakes().nativeExtensions.context(ContactMgr::EXTENSION_ID);
    }
    // The pictures saved so far (the storage also holds the game's own files).
    std::vector<std::vector<std::uint8_t>> pictures() {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& [path, bytes] : h.fakes().storage.files)
            if (path.string().starts_with(h.fakes().storage.picturesDir().string())) out.push_back(bytes);
        return out;
    }
    int sceneEntries(int n) {
        int count = 0;
        for (const auto& e : h.events("scene")) count += e.value("n", -1) == n;
        return count;
    }
    // Draws a red line across the middle of the plate in decorating mode.
    void drawLine() { h.drag({120, 330}, {360, 330}, 0.2); }

    GameHarness h{endingOptions()};
};

// A PNG of w x h: the left half red, the right half blue.
std::vector<std::uint8_t> halvesPng(int w, int h) {
    eng::Bitmap b(w, h, 0x0000FFFF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) b.setPixel(x, y, 0xFF0000FF);
    return *b.encodePng();
}

}  // namespace

TEST_F(EndingScreenTest, StartShowsTheBubbleAndPromptThenShrinksTheBubble) {
    EXPECT_TRUE(ending().visible());
    EXPECT_TRUE(h.get(at("talkBox")).visible());
    EXPECT_TRUE(h.get(at("eatTxt")).visible());
    for (const char* b : {"replayBtn", "decoBtn", "loadBgBtn", "mailBtn", "photoBtn"})
        EXPECT_TRUE(h.get(at(b)).visible()) << b;
    for (const char* b : {"penBtn", "drawBtn", "stickerBtn", "eraserBtn", "eraseAllBtn"})
        EXPECT_FALSE(h.get(at(b)).visible()) << b;
    h.advance(2.2);
    EXPECT_FALSE(h.get(at("eatTxt")).visible());
    EXPECT_NEAR(h.get(at("talkBox")).scaleX(), 0, 1e-3);
    // Main mode: the plate takes the bite; the expect lines name it first.
    h.tap(240, 420);
    EXPECT_EQ(h.events("bite").size(), 1u);
    bool plateFirst = false;
    for (const auto& e : h.events("expect"))
        if (e.value("target", "") == "plate") plateFirst = true;
    EXPECT_TRUE(plateFirst);
}

TEST_F(EndingScreenTest, ReplayWithinTheBubbleTimeRestartsTheKitchenAndTheLateShrinkShowsNothing) {
    h.advance(0.3);
    h.tapOn(at("replayBtn"));
    EXPECT_EQ(sceneEntries(0), 1);
    EXPECT_FALSE(ending().visible());
    h.advance(2.0);
    EXPECT_FALSE(ending().visible());
    EXPECT_FALSE(h.get(at("eatTxt")).visible());
    // The plate no longer takes bites.
    const size_t bites = h.events("bite").size();
    h.tap(240, 420);
    EXPECT_EQ(h.events("bite").size(), bites);
}

TEST_F(EndingScreenTest, ReplayInDecoratingModeKeepsTheDrawingAndDoesNotRestart) {
    startDecorating(h);
    drawLine();
    EXPECT_EQ(h.get(at("replayBtn")).x(), 385);
    h.tapOn(at("replayBtn"));
    h.advance(0.3);
    EXPECT_EQ(sceneEntries(0), 0);
    EXPECT_FALSE(ending().decorating());
    EXPECT_EQ(h.get(at("replayBtn")).x(), 1);
    EXPECT_FALSE(ending().drawTest()->canvasShown());
    // The baked copy in the drawing layer shows the line.
    const eng::Bitmap layer = ending().drawingLayer()->readPixels();
    EXPECT_EQ(layer.pixel(240, 330), 0xFF0000FFu);
}

TEST_F(EndingScreenTest, ADrawingIsGoneAtTheNextEnding) {
    startDecorating(h);
    drawLine();
    h.tapOn(at("replayBtn"));  // leaves decorating mode
    h.advance(0.2);
    h.tapOn(at("replayBtn"));  // plays again
    h.advance(0.5);
    h.inGame().initialize(11);  // the kitchen reaches the ending once more
    h.advance(0.6);
    EXPECT_TRUE(ending().visible());
    EXPECT_EQ(paintedPixels(ending().drawTest()->canvas()), 0);
    EXPECT_EQ(paintedPixels(ending().drawingLayer()->readPixels()), 0);
}

TEST_F(EndingScreenTest, EraseAllAfterLeavingAndReenteringDecoratingModeRemovesEveryStroke) {
    startDecorating(h);
    drawLine();
    h.tapOn(at("replayBtn"));
    h.advance(0.2);
    h.tapOn(at("decoBtn"));
    h.advance(0.2);
    EXPECT_EQ(paintedPixels(ending().drawingLayer()->readPixels()), 0);  // emptied 0.1 s after drawMode
    EXPECT_GT(paintedPixels(ending().drawTest()->canvas()), 0);          // the strokes are on the live canvas
    h.tapOn(at("eraseAllBtn"));
    EXPECT_EQ(paintedPixels(ending().drawTest()->canvas()), 0);
}

// What the child sees: the drawn frame shows the line, and after erase-all the plate beneath it again.
TEST_F(EndingScreenTest, EraseAllClearsTheDrawingFromTheScreen) {
    auto onScreen = [&] {
        h.app().setCaptureFrames(true);
        h.frames(1);
        h.app().setCaptureFrames(false);
        return h.app().lastFrame();
    };
    startDecorating(h);
    const std::uint32_t before = onScreen().pixel(240, 330) >> 8;
    drawLine();
    ASSERT_EQ(onScreen().pixel(240, 330) >> 8, 0xFF0000u) << "the line is not on the screen";
    h.tapOn(at("eraseAllBtn"));
    const std::uint32_t after = onScreen().pixel(240, 330) >> 8;
    EXPECT_NE(after, 0xFF0000u) << "the erased line is still on the screen";
    EXPECT_EQ(after, before) << "the plate beneath does not show again";
}

// A finger on a button when the app goes to the background is cancelled: back in the foreground, its lift
// presses nothing, and the next tap does.
TEST(EndingButtonsTest, APressCancelledByLeavingTheAppPressesNothing) {
    for (const char* b : {"replayBtn", "decoBtn", "loadBgBtn", "mailBtn", "photoBtn"}) {
        SCOPED_TRACE(b);
        GameHarness h{endingOptions()};
        h.fakes().photoLibrary.isAvailable = false;
        h.advance(0.6);
        const eng::Point c = h.centreOf(at(b));
        h.touch(0, eng::TouchPhase::Began, c.x, c.y);
        h.app().inject(eng::InputEvent::of(eng::InputEvent::Kind::AppBackground));
        h.frames(2);
        h.app().inject(eng::InputEvent::of(eng::InputEvent::Kind::AppForeground));
        h.frames(2);
        h.touch(0, eng::TouchPhase::Ended, c.x, c.y);
        h.advance(0.2);
        EXPECT_TRUE(h.events("ending_button").empty()) << h.events("ending_button")[0].dump();
        EXPECT_EQ(h.events("scene").back()["n"], 11);
        h.tapOn(at(b));
        ASSERT_EQ(h.events("ending_button").size(), 1u);
        EXPECT_EQ(h.events("ending_button")[0]["name"], b);
    }
}

// Every control has its own target: in decorating mode the replay button leads back to the main mode, so
// it is offered as the back button, never under the replay button's name.
TEST_F(EndingScreenTest, DecoratingModeOffersItsBackButtonUnderItsOwnTarget) {
    auto targets = [&] {
        const auto lines = h.events("expect");
        std::vector<std::string> out;
        size_t first = lines.size() - 1;
        while (first > 0 && lines[first - 1]["t"] == lines.back()["t"]) --first;
        for (size_t i = first; i < lines.size(); ++i) out.push_back(lines[i].value("target", ""));
        return out;
    };
    h.advance(0.6);
    const auto main = targets();
    EXPECT_NE(std::find(main.begin(), main.end(), "replayBtn"), main.end());
    EXPECT_EQ(std::find(main.begin(), main.end(), "backBtn"), main.end());
    startDecorating(h);
    const auto deco = targets();
    EXPECT_EQ(std::find(deco.begin(), deco.end(), "replayBtn"), deco.end());
    ASSERT_NE(std::find(deco.begin(), deco.end(), "backBtn"), deco.end());
    const std::set<std::string> distinct(deco.begin(), deco.end());
    EXPECT_EQ(distinct.size(), deco.size()) << "two offers share a target";
    // The back button's line leads to the main mode.
    for (const auto& e : h.events("expect"))
        if (e.value("target", "") == "backBtn") {
            const eng::Point c = h.centreOf(at("replayBtn"));
            EXPECT_EQ(e["path"][0][0], std::lround(c.x));
            EXPECT_EQ(e["path"][0][1], std::lround(c.y));
        }
    h.tapOn(at("replayBtn"));
    EXPECT_FALSE(ending().decorating());
    EXPECT_EQ(h.events("scene").back()["n"], 11);
}

TEST(EndingPhotoTest, PicturesAreScaledToCoverThePortraitStage) {
    struct Case {
        int w, h;
        int outW, outH;
        float scale;
    };
    const Case cases[] = {
        {100, 50, 800, 480, 9.6f},        // small on both sides: scaled up until it covers
        {300, 300, 800, 480, 8.f / 3.f},  // square: taken as landscape
        {1600, 600, 800, 480, 0.8f},      // wide: 800 / w would leave it too low, so 480 / h
        {600, 1600, 480, 800, 0.8f},      // portrait: 800 / h would leave it too narrow, so 480 / w
        {1200, 2000, 480, 800, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        eng::Bitmap photo = *eng::Bitmap::decode(halvesPng(c.w, c.h));
        eng::Bitmap fitted = EndingScreen::fitPhoto(photo);
        ASSERT_EQ(fitted.width(), c.outW);
        ASSERT_EQ(fitted.height(), c.outH);
        // The red/blue edge lies where the scale puts the picture's middle (cut beyond the right edge).
        // Smoothing blends the edge over about one source pixel's width.
        const int edge = static_cast<int>(c.w / 2 * c.scale), blur = static_cast<int>(c.scale) + 2;
        if (edge - blur >= 0 && edge - blur < c.outW) {
            EXPECT_EQ(fitted.pixel(edge - blur, c.outH / 2), 0xFF0000FFu);
        }
        if (edge + blur < c.outW) {
            EXPECT_EQ(fitted.pixel(edge + blur, c.outH / 2), 0x0000FFFFu);
        }
        EXPECT_EQ(fitted.pixel(c.outW - 1, c.outH - 1) & 0xFF, 0xFFu);  // covered to the corner, opaque
    }
}

TEST_F(EndingScreenTest, APickedPhotoBecomesTheBackgroundUprightAndHidesTheCook) {
    struct Case {
        int w, h;
        float rotation;
    };
    h.advance(0.6);  // past the entrance
    for (Case c : {Case{640, 480, 90}, Case{480, 640, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        h.tapOn(at("loadBgBtn"));
        ASSERT_TRUE(h.fakes().photoLibrary.isOpen());
        h.advance(0.5);  // the library answers later
        ASSERT_TRUE(h.fakes().photoLibrary.deliver(halvesPng(c.w, c.h)));
        h.frames(1);
        auto& bg = h.get<eng::Image>("Game/InGame/bg");
        EXPECT_FLOAT_EQ(bg.rotation(), c.rotation);
        EXPECT_FLOAT_EQ(bg.x(), 240);
        EXPECT_FLOAT_EQ(bg.y(), 400);
        EXPECT_FALSE(h.get("Game/InGame/YoppaObj").visible());
    }
    // Not a picture: nothing changes, nothing breaks.
    h.tapOn(at("loadBgBtn"));
    ASSERT_TRUE(h.fakes().photoLibrary.deliver(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(h.get<eng::Image>("Game/InGame/bg").rotation(), 0);
    // The background goes with the ending.
    h.tapOn(at("replayBtn"));
    EXPECT_EQ(h.find("Game/InGame/bg"), nullptr);
}

TEST(EndingPhotoTest, WithoutAPhotoLibraryTheButtonDoesNothing) {
    GameHarness::Options o = endingOptions();
    o.prepare = [](plat::FakeServices& f) { f.photoLibrary.isAvailable = false; };
    GameHarness h{o};
    h.advance(0.6);
    h.tapOn(at("loadBgBtn"));
    h.advance(0.5);
    EXPECT_EQ(h.fakes().photoLibrary.browses, 0);
    EXPECT_EQ(h.find("Game/InGame/bg"), nullptr);
    EXPECT_TRUE(h.get<EndingScreen>(ENDING).visible());
}

TEST_F(EndingScreenTest, TwoSavesMakeTwoFilesWithIncreasingNamesEachWithToastAndScan) {
    h.advance(0.6);
    h.tapOn(at("photoBtn"));
    h.tapOn(at("photoBtn"));
    // The second save began while the first was still being written: both are written.
    EXPECT_EQ(ending().savesUnderWay(), 2u);
    EXPECT_TRUE(h.events("save").empty()) << "reported before it was written";
    EXPECT_TRUE(contact().callsOf("ToastMsg").empty()) << "the toast came before the file";
    ASSERT_TRUE(waitForSaves(h));
    const auto saves = h.events("save");
    ASSERT_EQ(saves.size(), 2u);
    std::vector<std::string> paths;
    for (const auto& s : saves) {
        EXPECT_TRUE(s["ok"].get<bool>());
        paths.push_back(s["path"]);
    }
    ASSERT_EQ(pictures().size(), 2u);
    EXPECT_LT(paths[0], paths[1]);
    for (const std::string& p : paths) {
        EXPECT_TRUE(p.starts_with("/sdcard/DEZEZARIDUDO/")) << p;
        EXPECT_TRUE(p.ends_with(".png")) << p;
        EXPECT_TRUE(h.fakes().storage.files.count(*h.fakes().storage.mapPhonePath(p))) << p;
    }
    const auto toasts = contact().callsOf("ToastMsg");
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(std::get<std::string>(toasts[1].args[0]), "File saved! " + paths[1]);
    EXPECT_EQ(contact().callsOf("MediaScan").size(), 2u);
}

TEST_F(EndingScreenTest, ASaveThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    h.fakes().storage.failWrites = true;
    h.advance(0.6);
    h.tapOn(at("photoBtn"));
    ASSERT_TRUE(waitForSaves(h));
    EXPECT_TRUE(pictures().empty());
    const auto toasts = contact().callsOf("ToastMsg");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(std::get<std::string>(toasts[0].args[0]), "File save failed!");
    EXPECT_TRUE(contact().callsOf("MediaScan").empty());
    // Sharing stops at the failed save.
    h.tapOn(at("mailBtn"));
    ASSERT_TRUE(waitForSaves(h));
    EXPECT_TRUE(contact().callsOf("ShareImage").empty());
    // The buttons are back in every case.
    EXPECT_TRUE(h.get(at("photoBtn")).visible());
    EXPECT_TRUE(h.get(at("replayBtn")).visible());
}

TEST_F(EndingScreenTest, TheSavedPictureHoldsTheBakedDrawingAndNoButtons) {
    startDecorating(h);
    drawLine();
    h.tapOn(at("replayBtn"));  // back to main mode: the drawing is baked
    h.advance(0.2);
    h.tapOn(at("photoBtn"));
    ASSERT_TRUE(waitForSaves(h));
    ASSERT_EQ(pictures().size(), 1u);
    const eng::Bitmap saved = *eng::Bitmap::decode(pictures()[0]);
    ASSERT_EQ(saved.width(), 480);
    ASSERT_EQ(saved.height(), 800);
    const std::uint32_t line = saved.pixel(240, 330);
    EXPECT_GT(line >> 24, 0xE0u);
    EXPECT_LT((line >> 16) & 0xFF, 0x20u);
    // Where each main button's face is, the saved picture shows what lies behind it.
    const eng::Bitmap onScreen = [&] {
        h.app().setCaptureFrames(true);
        h.frames(1);
        return h.app().lastFrame();
    }();
    for (const char* b : {"replayBtn", "decoBtn", "loadBgBtn", "mailBtn", "photoBtn"}) {
        const eng::Point c = h.centreOf(at(b));
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y) - 40;
        EXPECT_NE(saved.pixel(x, y) >> 8, onScreen.pixel(x, y) >> 8) << b << " is in the saved picture";
    }
}

TEST_F(EndingScreenTest, SharingSavesAToastedCopyFirstThenOpensTheChooser) {
    h.advance(0.6);
    h.tapOn(at("mailBtn"));
    ASSERT_TRUE(waitForSaves(h));
    ASSERT_EQ(pictures().size(), 1u);
    const auto& calls = contact().calls;
    std::vector<std::string> order;
    for (const auto& c : calls)
        if (c.function == "ToastMsg" || c.function == "ShareImage") order.push_back(c.function);
    ASSERT_EQ(order, (std::vector<std::string>{"ToastMsg", "ShareImage"}));
    const auto share = contact().callsOf("ShareImage")[0];
    EXPECT_EQ(std::get<std::string>(share.args[0]), h.events("save")[0]["path"].get<std::string>());
    EXPECT_EQ(std::get<std::string>(share.args[1]), "SHARE");
    EXPECT_EQ(h.events("share").size(), 1u);
}

TEST(EndingRatingTest, TheQuestionInEachLanguageWithItsButtonOrder) {
    struct Case {
        const char* lang;
        const char* title;
        const char* message;
        std::vector<std::string> buttons;
        int yes;
    };
    const Case cases[] = {
        {"ko", "평가하기", "게임을 재미있게 하셨으면 좋은 평가 주시고 가세요~", {"네", "아니오"}, 0},
        {"en", "Rate & review", "Did you have fun games? Rate please~", {"NO", "YES"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        GameHarness h{endingOptions(480, 800, c.lang)};
        EndingScreen& ending = h.get<EndingScreen>(ENDING);
        ending.linkScorePop();
        ASSERT_TRUE(h.fakes().alerts.isOpen());
        EXPECT_EQ(h.fakes().alerts.current().title, c.title);
        EXPECT_EQ(h.fakes().alerts.current().message, c.message);
        EXPECT_EQ(h.fakes().alerts.current().buttons, c.buttons);
        // No: nothing is written, and the question may come again.
        h.fakes().alerts.answer(1 - c.yes);
        EXPECT_TRUE(h.fakes().urlOpener.urls.empty());
        ending.linkScorePop();
        ASSERT_TRUE(h.fakes().alerts.isOpen());
        // Yes: the marker is written, then the store page opens.
        h.fakes().alerts.answer(c.yes);
        const auto marker =
            h.fakes().storage.files.find(h.fakes().storage.privateDir() / "com.plindo.ScoreBoard");
        ASSERT_NE(marker, h.fakes().storage.files.end());
        EXPECT_EQ(marker->second, (std::vector<std::uint8_t>{0x00, 0x01, 0x31}));
        ASSERT_EQ(h.fakes().urlOpener.urls.size(), 1u);
        EXPECT_EQ(h.fakes().urlOpener.urls[0], "market://details?id=air.com.plindo.Crumbelo");
        ending.linkScorePop();
        EXPECT_FALSE(h.fakes().alerts.isOpen());
    }
}

TEST(EndingRatingTest, AfterYesTheQuestionNeverComesAgainAlsoAfterARestart) {
    std::map<std::filesystem::path, std::vector<std::uint8_t>>
        kept;  // what the first run leaves on the phone
    {
        GameHarness h{endingOptions()};
        h.get<EndingScreen>(ENDING).linkScorePop();
        ASSERT_TRUE(h.fakes().alerts.answer(1));  // YES
        kept = h.fakes().storage.files;
    }
    GameHarness::Options o = endingOptions();
    o.prepare = [&kept](plat::FakeServices& f) { f.storage.files = kept; };
    GameHarness h{o};
    h.get<EndingScreen>(ENDING).linkScorePop();
    EXPECT_TRUE(h.fakes().alerts.shown.empty());
}

TEST(EndingRatingTest, ReplayAsksAboutFourTimesInTen) {
    int asked = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        GameHarness::Options o = endingOptions();
        o.seed = seed;
        GameHarness h{o};
        h.advance(0.6);
        h.tapOn(at("replayBtn"));
        asked += h.fakes().alerts.isOpen();
    }
    EXPECT_GE(asked, 1);
    EXPECT_LE(asked, 8);
}

// The question comes four times in ten: playing again asks when the draw is below 0.4, never at or
// above it.
TEST(EndingRatingTest, ReplayAsksWhenTheDrawIsBelowFourTenths) {
    struct Case {
        double draw;
        bool asks;
    };
    for (Case c : {Case{0.0, true}, Case{0.399, true}, Case{0.4, false}, Case{0.401, false}, Case{0.5, false},
                   Case{0.999, false}}) {
        SCOPED_TRACE(c.draw);
        GameHarness h{endingOptions()};
        h.advance(0.6);
        eng::Random::shared().fix(c.draw);
        h.tapOn(at("replayBtn"));
        eng::Random::shared().fix(std::nullopt);
        EXPECT_EQ(h.events("scene").back()["n"], 0) << "the replay did not start a new game";
        EXPECT_EQ(h.fakes().alerts.isOpen(), c.asks);
        EXPECT_EQ(h.events("alert").size(), c.asks ? 1u : 0u);
    }
}

TEST(EndingAutoplayTest, TheExpectLinesAlonePlayTheWholeEnding) {
    // Bites, decorating with every palette, saving, sharing and playing again, all from the ending's own
    // expect lines.
    GameHarness::Options o = endingOptions();
    o.autoplay = true;
    // A library that is open waits for the child's pick; this device has none.
    o.prepare = [](plat::FakeServices& f) { f.photoLibrary.isAvailable = false; };
    GameHarness h{o};
    ASSERT_TRUE(h.advanceUntil([&] { return h.firstTime("scene", "n", 0) >= 0; }, 40));
    EXPECT_GE(h.events("bite").size(), 1u);
    std::set<std::string> palettes;
    for (const auto& p : h.events("palette")) palettes.insert(p.value("kind", ""));
    EXPECT_EQ(palettes, (std::set<std::string>{"pen", "color", "sticker"}));
    EXPECT_GE(h.events("stroke").size(), 2u);
    EXPECT_GE(h.events("save").size(), 1u);
    EXPECT_GE(h.events("share").size(), 1u);
    EXPECT_GE(h.firstTime("scene", "n", 0), h.firstTime("share"));
}

// A quick child right after a palette pick: the palette's dimmed backdrop takes every touch until the
// palette is gone, and a button pressed before the palette opened does nothing when it lifts under it.
// Afterwards the screen is still decorating with the drawing intact, and finishing bakes it, lets the
// plate be eaten and saves it.
TEST(EndingPaletteTest, DoneRightAfterAPalettePickKeepsTheDrawingAndThePlate) {
    enum class Move { TapReplay, TapEraseAll, HeldReplayLiftsInTheClose, HeldReplayLiftsWhileOpen };
    const struct {
        Move move;
        const char* what;
    } cases[] = {
        {Move::TapReplay, "replay tapped one frame after the pick"},
        {Move::TapEraseAll, "erase-all tapped one frame after the pick"},
        {Move::HeldReplayLiftsInTheClose, "a second finger held replay and lifts in the close"},
        {Move::HeldReplayLiftsWhileOpen, "a second finger held replay and lifts while the palette is open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness g{endingOptions()};
        EndingScreen& e = g.get<EndingScreen>(ENDING);
        DrawTest& draw = startDecorating(g);
        g.drag({120, 330}, {360, 330}, 0.2);
        const eng::Point replay = g.centreOf(at("replayBtn"));
        const bool held =
            c.move == Move::HeldReplayLiftsInTheClose || c.move == Move::HeldReplayLiftsWhileOpen;
        if (held) g.touch(2, eng::TouchPhase::Began, replay.x, replay.y);
        g.tapOn(at("drawBtn"));
        g.advance(0.1);
        if (c.move == Move::HeldReplayLiftsWhileOpen) g.touch(2, eng::TouchPhase::Ended, replay.x, replay.y);
        g.tapOn(at("ColorObj/7"));
        if (c.move == Move::TapReplay) g.tap(replay.x, replay.y);
        if (c.move == Move::TapEraseAll) g.tapOn(at("eraseAllBtn"));
        if (c.move == Move::HeldReplayLiftsInTheClose) g.touch(2, eng::TouchPhase::Ended, replay.x, replay.y);
        g.advance(0.5);

        EXPECT_TRUE(e.decorating());
        EXPECT_FALSE(g.get(at("ColorObj")).visible());
        EXPECT_TRUE(draw.canvasShown()) << "back to drawing with the chosen colour";
        EXPECT_EQ(draw.color(), 0x45A945u);
        EXPECT_GT(paintedPixels(draw.canvas()), 0) << "the drawing was lost";

        g.tapOn(at("replayBtn"));
        g.advance(0.5);
        EXPECT_FALSE(e.decorating());
        EXPECT_FALSE(draw.canvasShown());
        EXPECT_EQ(e.drawingLayer()->readPixels().pixel(240, 330), 0xFF0000FFu) << "the baked drawing";
        const size_t bites = g.events("bite").size();
        g.tap(240, 450);
        EXPECT_EQ(g.events("bite").size(), bites + 1) << "the plate can be eaten";
        EXPECT_TRUE(g.since("stroke", g.now() - 0.2).empty()) << "the tap drew instead";
        g.tapOn(at("photoBtn"));
        EXPECT_TRUE(waitForSaves(g));
        const auto saves = g.events("save");
        EXPECT_EQ(saves.size(), 1u) << "the photo button was not there";
        if (saves.size() != 1) continue;
        const auto* file =
            &g.fakes().storage.files.at(*g.fakes().storage.mapPhonePath(saves[0]["path"].get<std::string>()));
        const eng::Bitmap saved = *eng::Bitmap::decode(*file);
        EXPECT_EQ(saved.pixel(240, 330) >> 24, 0xFFu) << "the drawing is in the saved picture";
        EXPECT_LT((saved.pixel(240, 330) >> 16) & 0xFF, 0x20u);
    }
}
