// The sound bank against the recording mixer: the switch, the music list, the effect list, counts.
#include "game/manager/SoundMgr.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/FakeMixer.h"

namespace {

// Runs each test against a bank that has been reset and then initialised on the recording mixer.
// Tests act through the bank and judge the result by what the mixer recorded, so the order in
// SetUp matters to all of them.
class SoundMgrTest : public ::testing::Test {
protected:
    // The mixer must be installed before init, because init loads its assets through it. Clearing
    // the record afterwards leaves only the calls the test body causes, which lets tests compare
    // whole call lists.
    void SetUp() override {
        SoundMgr::resetForTests();
        SoundMgr::setMixer(&mixer);
        bank().init();
        mixer.clearCalls();
    }
    // TearDown runs before the fixture's members are destroyed, so the bank is reset while the
    // mixers it was pointed at still exist.
    void TearDown() override { SoundMgr::resetForTests(); }

    static SoundMgr& bank() { return SoundMgr::getInstance(); }
    // Keeps call order and duplicates, so comparing the result also checks how often an operation
    // ran.
    std::vector<std::string> names(const std::string& op) const {
        std::vector<std::string> out;
        for (const auto& c : mixer.calls(op)) out.push_back(c.name);
        return out;
    }

    eng::FakeMixer mixer;
    eng::FakeMixer other;  // for tests that init the bank on a second mixer
};

// SetUp has already made the instance, so a direct construction has to throw. The message is
// compared exactly, which makes its wording part of the contract.
TEST_F(SoundMgrTest, SecondConstructionFailsWithTheManagersMessage) {
    try {
        SoundMgr another;
        FAIL() << "a second SoundMgr was constructed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
    }
    EXPECT_EQ(&SoundMgr::getInstance(), &bank());
}

TEST_F(SoundMgrTest, InitLoadsCommonTitleMusicsThenTheEffectsInOrder) {
    // A second mixer records this init alone. It is also the second init on the same instance, yet
    // the effect list below still counts 48 names and not 96.
    SoundMgr::setMixer(&other);
    bank().init();
    std::vector<std::string> loads;
    for (const auto& c : other.calls()) loads.push_back(c.op + " " + c.name);
    // 13 common sounds, 1 title sound, 2 musics and 48 effects make 64 loads. The effects
    // therefore start at index 16, and the tenth one sits at 16 + 9 = 25.
    ASSERT_EQ(loads.size(), 13u + 1u + 2u + 48u);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(loads[i], "loadSound csound" + std::to_string(i));
    EXPECT_EQ(loads[13], "loadSound msound0");
    EXPECT_EQ(loads[14], "loadMusic music0");
    EXPECT_EQ(loads[15], "loadMusic music1");
    EXPECT_EQ(loads[16], "loadSound SOUND_CLICK");
    EXPECT_EQ(loads[16 + 9], "loadSound SOUND_FRYPAN_OIL");
    EXPECT_EQ(loads.back(), "loadSound SOUND_FIRECRACKER");
    EXPECT_EQ(bank().effectNames().size(), 48u);
    EXPECT_EQ(bank().volume(), 1.0);
    EXPECT_EQ(bank().masterLevel(), 1.0);
    EXPECT_TRUE(bank().playedMusic().empty());
}

// The SetUp init succeeded on the first mixer; only the second lacks the asset. The error has to
// carry the asset's name, so that a failed start shows which one is absent.
TEST_F(SoundMgrTest, MissingAssetStopsInitNamingIt) {
    other.setMissing({"SOUND_MIX"});
    SoundMgr::setMixer(&other);
    try {
        bank().init();
        FAIL() << "init went on without SOUND_MIX";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("SOUND_MIX"), std::string::npos);
    }
}

TEST_F(SoundMgrTest, SoundOffPlaysNoEffectButListsTheMusicForLater) {
    bank().setVolume(0);
    mixer.clearCalls();
    EXPECT_EQ(bank().playSound(SoundMgr::SOUND_CLICK), std::nullopt);
    EXPECT_EQ(bank().playCSound(SoundMgr::C_CLICK), std::nullopt);
    bank().playMSound(SoundMgr::INTRO_BGM);
    EXPECT_TRUE(mixer.calls("play").empty());

    // Unlike an effect, a music started while sound is off still reaches the mixer, at volume 0,
    // and its index joins the list. That list is what switching on plays from.
    bank().playMusic(SoundMgr::BGM0);
    EXPECT_EQ(bank().playedMusic(), std::vector<int>{0});
    ASSERT_EQ(mixer.calls("playMusic").size(), 1u);
    EXPECT_EQ(mixer.calls("playMusic")[0].volume, 0.0f) << "a music started while off is silent";

    mixer.clearCalls();
    bank().setVolume(1);
    ASSERT_EQ(names("playMusic"), std::vector<std::string>{"music0"});
    EXPECT_EQ(mixer.calls("playMusic")[0].volume, 1.0f);
    EXPECT_EQ(mixer.calls("playMusic")[0].loops, SoundMgr::MUSIC_COUNT - 1);
    EXPECT_TRUE(mixer.calls("play").empty()) << "switching on brings back no effect";
}

// Switching sound on replays whatever the music list holds. stopAll empties the list, so off and
// on again has nothing to bring back.
TEST_F(SoundMgrTest, StopAllThenOffAndOnPlaysNoMusic) {
    bank().playMusic(SoundMgr::BGM0);
    bank().stopAll();
    EXPECT_TRUE(bank().playedMusic().empty());
    mixer.clearCalls();
    bank().setVolume(0);
    bank().setVolume(1);
    EXPECT_TRUE(mixer.calls("playMusic").empty());
}

// The volume is a switch and not a level: exactly 1 means on and the other values tried here end
// as 0. Even 0.999 is off, and 2.0 is not clamped to 1.
TEST_F(SoundMgrTest, AnyValueButOneTurnsSoundOffAtOnceKeepingTheList) {
    for (double value : {0.5, 0.0, 2.0, -1.0, 0.999}) {
        SCOPED_TRACE(value);
        // Switching on replays the music listed in the previous round. stopAll then empties the
        // list, so the playMusic below leaves exactly one entry for the final comparison.
        bank().setVolume(1);
        bank().stopAll();
        bank().playMusic(SoundMgr::BGM0);
        auto loop = bank().playSound(SoundMgr::SOUND_MIX, 9999);
        ASSERT_TRUE(loop);
        bank().setVolume(value);
        EXPECT_EQ(bank().volume(), 0.0);
        EXPECT_EQ(bank().masterLevel(), 0.0);
        EXPECT_FALSE(bank().isPlaying(loop));
        EXPECT_EQ(mixer.music(), "");
        EXPECT_EQ(bank().playedMusic(), std::vector<int>{0});
    }
}

// This effect is not among those init lists. The first play loads and appends it and the second
// finds it there, hence one load but two plays.
TEST_F(SoundMgrTest, AnUnlistedEffectJoinsTheListOnFirstPlayOnly) {
    const auto before = bank().effectNames().size();
    ASSERT_TRUE(bank().playSound(SoundMgr::SOUND_MATERIAL_CUT0));
    ASSERT_TRUE(bank().playSound(SoundMgr::SOUND_MATERIAL_CUT0));
    EXPECT_EQ(bank().effectNames().size(), before + 1);
    EXPECT_EQ(bank().effectNames().back(), SoundMgr::SOUND_MATERIAL_CUT0);
    EXPECT_EQ(names("loadSound"), std::vector<std::string>{"SOUND_MATERIAL_CUT0"});
    EXPECT_EQ(names("play"), (std::vector<std::string>{"SOUND_MATERIAL_CUT0", "SOUND_MATERIAL_CUT0"}));

    // With sound off it still joins the list, and nothing plays.
    bank().setVolume(0);
    // init loaded csound0 as a common sound, which does not put it in the effect list. Asking for
    // it as an effect appends it, giving before + 2.
    EXPECT_EQ(bank().playSound("csound0"), std::nullopt);
    EXPECT_EQ(bank().effectNames().back(), "csound0");
    EXPECT_EQ(bank().effectNames().size(), before + 2);
}

// Resuming replays from the music list, and playMSound adds nothing to that list. Pausing during
// the title sound therefore ends it for good, although the volume comes back to 1.
TEST_F(SoundMgrTest, TitleSoundIsNotListedSoPauseAndResumeDoNotReplayIt) {
    bank().playMSound(SoundMgr::INTRO_BGM);
    EXPECT_EQ(names("play"), std::vector<std::string>{"msound0"});
    EXPECT_TRUE(bank().playedMusic().empty());
    mixer.clearCalls();
    bank().pauseSound();
    bank().continueSound();
    EXPECT_TRUE(mixer.calls("play").empty());
    EXPECT_TRUE(mixer.calls("playMusic").empty());
    EXPECT_EQ(bank().volume(), 1.0);
}

TEST_F(SoundMgrTest, ResumingRestartsTheListedMusicFromItsStartOnlyIfSoundWasOn) {
    bank().playMusic(SoundMgr::BGM0);
    bank().playSound(SoundMgr::SOUND_FRYPAN_OIL, 999);
    bank().pauseSound();
    EXPECT_TRUE(mixer.playing().empty());
    EXPECT_EQ(mixer.music(), "");
    mixer.clearCalls();
    bank().continueSound();
    EXPECT_EQ(names("playMusic"), std::vector<std::string>{"music0"});
    EXPECT_TRUE(mixer.playing().empty()) << "effects that were playing are not resumed";

    // Pausing while sound is already off must not make resuming switch it on: the state before the
    // pause is what returns.
    bank().setVolume(0);
    bank().pauseSound();
    mixer.clearCalls();
    bank().continueSound();
    EXPECT_EQ(bank().volume(), 0.0);
    EXPECT_TRUE(mixer.calls("playMusic").empty());
}

// A play count includes the first play, while the mixer wants the repeats after it, so 3 becomes 2
// and 9999 becomes 9998. A count of 0 gives 0 repeats and not -1, so it still plays once.
TEST_F(SoundMgrTest, PlayCountsBecomeRepeatsAndOffsetsPassThrough) {
    struct Case {
        int count, start, loops;
    };
    for (const Case& c :
         {Case{1, 0, 0}, Case{3, 0, 2}, Case{9999, 0, 9998}, Case{1, 250, 0}, Case{0, 0, 0}}) {
        mixer.clearCalls();
        bank().playSound(SoundMgr::SOUND_OIL1, c.count, c.start);
        ASSERT_EQ(mixer.calls("play").size(), 1u);
        EXPECT_EQ(mixer.calls("play")[0].loops, c.loops) << "count " << c.count;
        EXPECT_EQ(mixer.calls("play")[0].startMs, c.start);
    }
    mixer.clearCalls();
    bank().playCSound(SoundMgr::C_CLICK, 2);
    bank().playMusic(1);
    EXPECT_EQ(mixer.calls("play")[0].name, "csound1");
    EXPECT_EQ(mixer.calls("play")[0].loops, 1);
    EXPECT_EQ(mixer.calls("playMusic")[0].name, "music1");
    EXPECT_EQ(mixer.calls("playMusic")[0].loops, SoundMgr::MUSIC_COUNT - 1);
}

TEST_F(SoundMgrTest, CompletionRunsOnceWhenThatPlayEndsOrIsStopped) {
    int ended = 0;
    auto peel = bank().playSound(SoundMgr::SOUND_MATERIAL_PEEL0);
    ASSERT_TRUE(peel);
    bank().setSoundComplete(*peel, [&] { ++ended; });
    mixer.finish(*peel);
    mixer.finish(*peel);
    EXPECT_EQ(ended, 1);

    // A stale handle's completion never fires for the next play on the same channel.
    bank().setSoundComplete(*peel, [&] { ended += 100; });
    // The new play gets the channel of the ended one, so a channel number alone cannot identify a
    // play. Stopping the old handle must leave the new play running.
    auto next = bank().playSound(SoundMgr::SOUND_MATERIAL_PEEL1);
    ASSERT_TRUE(next);
    ASSERT_EQ(next->channel, peel->channel);
    bank().stopSound(peel);
    EXPECT_TRUE(bank().isPlaying(next));
    bank().setSoundComplete(*next, [&] { ++ended; });
    // Takes the count from 1 to 2. Had the stale handle's callback fired as well, its 100 would
    // show up in the sum.
    bank().setVolume(0);  // stopping everything ends it too
    EXPECT_EQ(ended, 2);
}

// The listener hears the asset name and not the index passed in, so C_RANK arrives as csound8.
// With sound off it hears nothing, because no effect starts.
TEST_F(SoundMgrTest, EveryStartedSoundIsReportedByName) {
    std::vector<std::string> reported;
    bank().setPlayListener([&](const std::string& n) { reported.push_back(n); });
    bank().playSound(SoundMgr::SOUND_ARROW);
    bank().playCSound(SoundMgr::C_RANK);
    bank().playMusic(SoundMgr::BGM0);
    bank().setVolume(0);
    bank().playSound(SoundMgr::SOUND_ARROW);  // off: nothing played, nothing reported
    EXPECT_EQ(reported, (std::vector<std::string>{"SOUND_ARROW", "csound8", "music0"}));
}

}  // namespace
