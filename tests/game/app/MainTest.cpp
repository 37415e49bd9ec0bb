// Start-up of the entry object: identity file, language, ad mask, logo timing, lifecycle and back key.
#include <gtest/gtest.h>

#include <set>

#include "engine/display/Image.h"
#include "game/app/Game.h"
#include "game/app/IdentityFile.h"
#include "game/app/Main.h"
#include "game/ui/PopExit.h"
#include "tests/harness/GameHarness.h"

namespace {

// Starts the entry object on fake platform services and checks what start-up settles and how the
// app reacts to lifecycle changes, the back key and alerts. A prepare hook fills the fakes first,
// so a test chooses the stored files and the device's answer. The identity and language are static
// members, so each is checked while the harness that set it is the latest one. Tests that need the
// logo phase turn boot off and advance the clock themselves; by default the harness runs on to the
// title.
const std::filesystem::path IDENTITY = std::filesystem::path("/fake/private") / "com.plindo.kq.data1";

GameHarness::Options withStorage(std::map<std::filesystem::path, std::vector<std::uint8_t>> files,
                                 std::optional<std::string> answer = std::string("device-42")) {
    GameHarness::Options o;
    // The hook runs after this function has returned, so it captures copies; references to the
    // parameters would dangle.
    o.prepare = [files, answer](plat::FakeServices& f) {
        f.storage.files = files;
        f.deviceIdentifier.answer = answer;
    };
    return o;
}

}  // namespace

TEST(MainIdentity, FirstStartAsksTheExtensionAndSecondStartReadsTheFile) {
    // The file map is declared outside the block because the fake storage ends with its harness.
    // Carrying it over imitates closing the app and starting it again.
    std::map<std::filesystem::path, std::vector<std::uint8_t>> kept;
    {
        GameHarness h(withStorage({}));
        EXPECT_EQ(Main::DEVICE_ID, "device-42");
        EXPECT_EQ(h.fakes().deviceIdentifier.calls, 1);
        ASSERT_TRUE(h.fakes().storage.files.count(IDENTITY));
        EXPECT_EQ(IdentityFile::decode(h.fakes().storage.files[IDENTITY]), "device-42");
        kept = h.fakes().storage.files;
    }
    // The device would now answer differently, so an unchanged identity can only have come from
    // the file.
    GameHarness h(withStorage(kept, std::string("another-answer")));
    EXPECT_EQ(Main::DEVICE_ID, "device-42");
    EXPECT_EQ(h.fakes().deviceIdentifier.calls, 0);
}

TEST(MainIdentity, NoUsableAnswerMakesAStoredNoneIdentity) {
    for (std::optional<std::string> answer :
         {std::optional<std::string>("0"), std::optional<std::string>(""), std::optional<std::string>()}) {
        std::map<std::filesystem::path, std::vector<std::uint8_t>> kept;
        std::string first;
        {
            GameHarness h(withStorage({}, answer));
            first = Main::DEVICE_ID;
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            ASSERT_EQ(first.rfind("none", 0), 0u) << first;
            EXPECT_GE(first.size(), 5u);
            // After "none" come 1 to 16 decimal digits, so the whole identity has 5 to 20
            // characters.
            EXPECT_LE(first.size(), 4u + 16u);
            EXPECT_EQ(first.find_first_not_of("0123456789", 4), std::string::npos) << first;
            kept = h.fakes().storage.files;
        }
        GameHarness h(withStorage(kept, answer));
        EXPECT_EQ(Main::DEVICE_ID, first);
    }
}

TEST(MainIdentity, NoneIdentitiesDifferFromRunToRunWithoutASeed) {
    std::set<std::string> ids;
    for (int run = 0; run < 3; ++run) {
        GameHarness::Options o = withStorage({}, std::string("0"));
        // A fixed seed would make the runs draw the same digits, so it is removed here.
        o.seed = std::nullopt;
        GameHarness h(o);
        ids.insert(Main::DEVICE_ID);
    }
    // The set drops duplicates, so a size of 3 means that no two runs agreed.
    EXPECT_EQ(ids.size(), 3u) << "two devices without an identifier must not share one";
}

TEST(MainIdentity, AnAnswerThatIsNotTextHoldsForTheRunAndIsNotStored) {
    // FF and FE are not UTF-8, and the identity encoder throws on such text. Start-up has to get
    // past that, keeping the answer in memory without leaving a file behind.
    GameHarness h(withStorage({}, std::string("dev\xff\xfe")));
    EXPECT_EQ(Main::DEVICE_ID, "dev\xff\xfe");
    EXPECT_FALSE(h.fakes().storage.files.count(IDENTITY));
    // firstTime gives -1 for an entry that was never logged, so this bound also proves that the
    // title was reached.
    EXPECT_GE(h.firstTime("screen", "name", "intro"), 0.7);
}

TEST(MainIdentity, UnreadableIdentityFilesAreReplaced) {
    // Each of these decodes to no id, so start-up must act as if there were no file: ask the
    // device and overwrite what is stored.
    const std::vector<std::vector<std::uint8_t>> broken = {
        {},                                        // empty
        {0x0A},                                    // truncated
        {0x06, 0x05, 'h', 'i'},                    // a bare string, not an object
        {0x0A, 0x0B, 0x01, 0x05, 'i', 'd', 0x06},  // value missing
        {0x0A, 0x0B, 0x01, 0x01},                  // an object with no id
        {'g', 'a', 'r', 'b', 'a', 'g', 'e', '!', '\n'},
    };
    for (const auto& bytes : broken) {
        GameHarness h(withStorage({{IDENTITY, bytes}}));
        EXPECT_EQ(Main::DEVICE_ID, "device-42");
        EXPECT_EQ(IdentityFile::decode(h.fakes().storage.files[IDENTITY]), "device-42");
        EXPECT_GE(h.firstTime("screen", "name", "intro"), 0.7);
    }
}

TEST(MainIdentity, AnIdentityWithFurtherMembersIsReadAndKeptUnchanged) {
    // {n: 7, name: "Kim", id: "dev-7", nested: {a: 1.5, b: "x"}} as an independent AMF 3 encoder wrote it
    // (the JavaScript library @astronautlabs/amf 0.0.6, AMF3.Value.any(...).serialize()): sealed members,
    // numbers as doubles, id third.
    const std::vector<std::uint8_t> foreign = {
        0x0A, 0x43, 0x01, 0x03, 0x6E, 0x09, 0x6E, 0x61, 0x6D, 0x65, 0x05, 0x69, 0x64, 0x0D, 0x6E,
        0x65, 0x73, 0x74, 0x65, 0x64, 0x05, 0x40, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06,
        0x07, 0x4B, 0x69, 0x6D, 0x06, 0x0B, 0x64, 0x65, 0x76, 0x2D, 0x37, 0x0A, 0x23, 0x01, 0x03,
        0x61, 0x03, 0x62, 0x05, 0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x03, 0x78};
    GameHarness h(withStorage({{IDENTITY, foreign}}));
    EXPECT_EQ(Main::DEVICE_ID, "dev-7");
    // The encoder writes an object with the id alone, so saving this identity again would lose n,
    // name and nested. A readable file must therefore not be rewritten.
    EXPECT_EQ(h.fakes().storage.files[IDENTITY], foreign);
}

TEST(MainIdentity, AFailedWriteIsIgnored) {
    GameHarness::Options o;
    o.prepare = [](plat::FakeServices& f) { f.storage.failWrites = true; };
    GameHarness h(o);
    // This hook sets no answer, so the identity is the fake's own default.
    EXPECT_EQ(Main::DEVICE_ID, "fake-device-id");
    EXPECT_FALSE(h.fakes().storage.files.count(IDENTITY));
    EXPECT_GE(h.firstTime("screen", "name", "intro"), 0.7);
}

TEST(MainLocale, LanguageFromTheResolvedLocaleName) {
    // Both separators and a bare "ko" select Korean; other languages and an empty name fall back
    // to English.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ko_KR", "ko"}, {"ko-KR", "ko"}, {"ko", "ko"}, {"en_US", "en"}, {"ja_JP", "en"}, {"", "en"}};
    for (const auto& [name, lang] : cases) EXPECT_EQ(Main::langOf(name), lang) << name;

    GameHarness::Options o;
    o.lang = "ko";
    GameHarness h(o);
    EXPECT_EQ(Main::LANG, "ko");
}

TEST(MainGpu, ProfileFollowsTheScreenSize) {
    // The limit is 2048 on either side, inclusive: 2049 x 800 exceeds it by width alone and 1440 x
    // 2560 by height alone.
    EXPECT_EQ(Main::gpuProfileFor(480, 800), "baselineConstrained");
    EXPECT_EQ(Main::gpuProfileFor(2048, 2048), "baselineConstrained");
    EXPECT_EQ(Main::gpuProfileFor(2049, 800), "auto");
    EXPECT_EQ(Main::gpuProfileFor(1440, 2560), "auto");
}

TEST(MainGpu, TheStageIsStretchedOverAnyScreen) {
    // As on the phone, where the stage's shape is not kept (the desktop keeps it: ScreenFitTest).
    GameHarness::Options o;
    o.width = 720, o.height = 1280;
    o.keepAspect = false;
    GameHarness h(o);
    // The stage measures 480 x 800, so the factors are 720 / 480 = 1.5 and 1280 / 800 = 1.6.
    // Keeping the aspect would force them to be equal.
    EXPECT_FLOAT_EQ(h.app().scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(h.app().scaleY(), 1.6f);
    EXPECT_EQ(h.main().gpuProfile(), "baselineConstrained");
}

TEST(GameMask, MaskHeightFromTheDeviceSize) {
    // Sizes from 1 to 400 put the mask at 756, leaving a height of 44. Anything else, zero and
    // negative sizes included, puts it at 736 with a height of 64.
    const std::vector<std::pair<int, float>> cases = {{400, 756}, {1, 756}, {401, 736}, {0, 736}, {-1, 736}};
    for (const auto& [dp, y] : cases) {
        GameHarness::Options o;
        o.dp = dp;
        GameHarness h(o);
        auto* mask = &h.get<eng::Image>("Game/Bgmask_H");
        ASSERT_NE(mask, nullptr) << dp;
        EXPECT_FLOAT_EQ(mask->y(), y) << dp;
        EXPECT_EQ(h.game().maskHeight(), 800 - static_cast<int>(y)) << dp;
        // The mask lies above both screens.
        EXPECT_EQ(h.game().childAt(h.game().numChildren() - 1), mask);
    }
}

TEST(MainLogo, TitleNoSoonerThanLogoTimePlusFade) {
    GameHarness h;
    double title = h.firstTime("screen", "name", "intro");
    // The small tolerance absorbs rounding in the summed frame times; the upper bound leaves room
    // for a few frames of delay.
    EXPECT_GE(title, 0.7 - 1e-9);
    EXPECT_LE(title, 0.85);
    EXPECT_FALSE(h.main().logoShown());
    EXPECT_TRUE(h.get("Game/Intro").visible());
}

TEST(MainLogo, LogoCoversTheStartAndFadesToWhite) {
    GameHarness::Options o;
    o.boot = false;
    GameHarness h(o);
    h.advance(0.3);
    EXPECT_TRUE(h.main().logoShown());
    // -1 means that the title has not been logged yet.
    EXPECT_EQ(h.firstTime("screen", "name", "intro"), -1);
    EXPECT_NE(h.main().root(), nullptr);  // the GPU stage started at 0.1 s, under the logo
    h.advance(0.25);                      // mid-fade
    auto* logo = &h.get<eng::Container>("Main/logo");
    ASSERT_NE(logo, nullptr);
    // Child 1 of the logo is the white layer, whose alpha lies strictly between 0 and 1 only while
    // the fade runs, here at 0.55 s.
    float white = logo->childAt(1)->alpha();
    EXPECT_GT(white, 0.f);
    EXPECT_LT(white, 1.f);
}

TEST(MainLifecycle, DeactivationBeforeTheRootOnlySwitchesWakeAndEngine) {
    GameHarness::Options o;
    o.boot = false;
    GameHarness h(o);
    h.background();  // first frame: no root yet
    // Without a root there is no game to pause, so going to the background must work without one.
    EXPECT_EQ(h.main().root(), nullptr);
    EXPECT_FALSE(h.fakes().lifecycle.keepAwake());
    EXPECT_FALSE(h.app().gpuRunning());
    h.foreground();
    EXPECT_TRUE(h.app().gpuRunning());
    EXPECT_TRUE(h.fakes().lifecycle.keepAwake());
    // Start-up has to carry on after the interruption and still reach the title, within 3 s.
    EXPECT_TRUE(h.advanceUntil([&] { return h.firstTime("screen", "name", "intro") >= 0; }, 3));
    // Each switch is logged once, even though the first came before the root existed.
    EXPECT_EQ(h.events("lifecycle").size(), 2u);
}

TEST(MainLifecycle, BackgroundStopsTheGpuStageAndForegroundResumes) {
    GameHarness h;
    h.background();
    EXPECT_FALSE(h.app().gpuRunning());
    EXPECT_FALSE(h.fakes().lifecycle.keepAwake());
    h.advance(1);
    h.foreground();
    EXPECT_TRUE(h.app().gpuRunning());
    EXPECT_TRUE(h.fakes().lifecycle.keepAwake());
}

TEST(MainBackKey, IgnoredBeforeTheGpuStartThenOpensTheExitPopup) {
    GameHarness::Options o;
    o.boot = false;
    GameHarness h(o);
    h.back();  // first frame
    EXPECT_FALSE(PopExit::getInstance().isOpen());
    // An ignored press leaves no log entry, which is why three presses add up to only two at the
    // end.
    EXPECT_TRUE(h.events("key").empty());
    h.advance(0.2);
    h.back();  // logo still up: the exit popup opens above it
    EXPECT_TRUE(h.main().logoShown());
    EXPECT_TRUE(PopExit::getInstance().isOpen());
    // With the popup open, the same key closes it again.
    h.back();
    EXPECT_FALSE(PopExit::getInstance().isOpen());
    EXPECT_EQ(h.events("key").size(), 2u);
}

// A native alert is answered by the script's "alert N" (or the player's press): the answer reaches the open
// alert through the game's input, and a wrong button number leaves it open.
TEST(MainAlerts, AnAnswerReachesTheOpenAlert) {
    GameHarness::Options o;
    o.boot = false;
    GameHarness h(o);
    std::vector<int> pressed;
    h.fakes().alerts.show("Rate us", "Do you like Crumbelo?", {"Later", "Rate"},
                          [&](int i) { pressed.push_back(i); });
    // The alert has buttons 0 and 1 only, so 5 matches neither and the callback must not run.
    h.app().inject(eng::InputEvent::of(eng::InputEvent::Kind::Alert, 5));
    h.frames(1);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(h.fakes().alerts.isOpen());
    // The script line is due at time 0, which has already passed, so the next frame plays it.
    // Buttons count from 0, which makes 1 "Rate".
    h.app().setScript(eng::TouchScript::parse("0 alert 1\n"));
    h.frames(1);
    EXPECT_EQ(pressed, std::vector<int>{1});
    EXPECT_FALSE(h.fakes().alerts.isOpen());
}

// The exit popup's quit goes to the platform's lifecycle.
TEST(MainBackKey, TheExitPopupsQuitEndsTheApp) {
    GameHarness h;
    h.back();
    ASSERT_TRUE(PopExit::getInstance().isOpen());
    // Checking for zero first shows that opening the popup does not quit by itself, so the one
    // quit counted below comes from exitFunc.
    ASSERT_EQ(h.fakes().lifecycle.quits, 0);
    PopExit::getInstance().exitFunc();
    EXPECT_EQ(h.fakes().lifecycle.quits, 1);
}
