// SdlMixer: handle generations, the silent mode's game-time playback and end notices, asset errors,
// and the same handle rules on a real (dummy-driver) device.
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "engine/app/AssetPath.h"
#include "engine/app/MainQueue.h"

namespace {

namespace fs = std::filesystem;

// Plays short WAV files, written here into a temporary folder that serves as the asset root, and
// checks handles, lengths and end notices. Silent mixers move only by update(), so seconds of
// sound pass without waiting. An end notice is heard in two steps: a sound ends or is stopped,
// then drain() runs the queued call that adds its handle to `ended`. Tests therefore drain before
// they read that list. The asset root and MainQueue belong to the whole process, so the fixture
// sets them up and puts them back around each test.
void writeTone(const fs::path& path, double seconds) {
    const std::uint32_t n = static_cast<std::uint32_t>(seconds * 44100);
    std::vector<std::int16_t> pcm(n);
    // A square wave with a period of 100 samples, which is 441 Hz at 44100 samples a second.
    for (std::uint32_t i = 0; i < n; ++i) pcm[i] = static_cast<std::int16_t>((i % 100 < 50) ? 8000 : -8000);
    auto u32 = [](std::ofstream& f, std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // A RIFF size leaves out the first 8 bytes of the file: 36 bytes of header remain, plus 2 per
    // sample. For 0.1 s that is 36 + 4410 * 2 = 8856.
    u32(f, 36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(f, 16);
    u16(f, 1);
    u16(f, 1);
    u32(f, 44100);
    // Bytes per second: 44100 samples of 2 bytes on one channel.
    u32(f, 88200);
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, n * 2);
    f.write(reinterpret_cast<const char*>(pcm.data()), n * 2);
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = eng::AssetPath::root();
        dir = fs::temp_directory_path() / ("crumbelo_mixer_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writeTone(dir / "short.wav", 0.1);
        writeTone(dir / "half.wav", 0.5);
        writeTone(dir / "long.wav", 1.0);
        // The file exists and starts with the right four letters, so loading gets past finding it
        // and must fail on its contents.
        std::ofstream(dir / "broken.wav") << "RIFF but not really a wave file";
        eng::AssetPath::setRoot(dir.string());
        eng::MainQueue::shared().clear();
    }
    void TearDown() override {
        // The notice handler points back into this fixture, so nothing may stay queued once the
        // fixture is gone.
        eng::MainQueue::shared().clear();
        eng::AssetPath::setRoot(_oldRoot);
        fs::remove_all(dir);
    }

    // Wires the end notices into `ended`, delivered when the main thread drains its queue.
    void listen(eng::Mixer& m) {
        m.setChannelFinished([this](eng::ChannelHandle h) { ended.push_back(h); });
    }
    static void drain() { eng::MainQueue::shared().drain(); }

    fs::path dir;
    std::vector<eng::ChannelHandle> ended;

private:
    std::string _oldRoot;
};

eng::SdlMixer::Options silentOptions(int channels = 32) {
    eng::SdlMixer::Options o;
    o.silent = true;
    o.channels = channels;
    return o;
}

TEST_F(MixerTest, StaleHandleNeverStopsTheNextSoundOnItsChannel) {
    eng::SdlMixer mixer(silentOptions());
    listen(mixer);
    const auto first = mixer.play(mixer.loadSound("short"));
    ASSERT_TRUE(first);
    // 0.2 s is more than the 0.1 s of the sound, so it ends by itself and frees its channel.
    mixer.update(0.2);
    drain();
    ASSERT_EQ(ended, std::vector<eng::ChannelHandle>{*first});

    const auto second = mixer.play(mixer.loadSound("long"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->channel, first->channel);
    // The channel is used again, so only the generation tells the two plays apart.
    EXPECT_NE(second->generation, first->generation);
    // The old handle names the same channel, but its play is over: the new sound goes on and no
    // second notice is sent.
    mixer.stop(*first);
    drain();
    EXPECT_TRUE(mixer.isPlaying(*second));
    EXPECT_FALSE(mixer.isPlaying(*first));
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(MixerTest, SilentPlaybackLastsTheSoundsLengthInGameTime) {
    eng::SdlMixer mixer(silentOptions());
    listen(mixer);
    const eng::SoundId half = mixer.loadSound("half");
    EXPECT_TRUE(mixer.silent());
    EXPECT_NEAR(mixer.length(half), 0.5, 1e-3);
    struct Case {
        int loops, startMs;
        double seconds;
    };
    // `loops` counts the extra passes, and each pass begins at the start offset. Two loops of 0.5
    // s last 3 * 0.5 = 1.5 s; one loop from 300 ms lasts 2 * 0.2 = 0.4 s.
    for (const Case& c : {Case{0, 0, 0.5}, Case{2, 0, 1.5}, Case{0, 300, 0.2}, Case{1, 300, 0.4}}) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " start " << c.startMs);
        ended.clear();
        const auto h = mixer.play(half, c.loops, c.startMs);
        ASSERT_TRUE(h);
        // Stops 0.02 s short of the end; the next update goes 0.02 s past it.
        mixer.update(c.seconds - 0.02);
        drain();
        EXPECT_TRUE(mixer.isPlaying(*h));
        EXPECT_TRUE(ended.empty());
        mixer.update(0.04);
        // The sound counts as over right after the update, while its notice waits for the drain.
        EXPECT_FALSE(mixer.isPlaying(*h));
        drain();
        EXPECT_EQ(ended, std::vector<eng::ChannelHandle>{*h});
    }
}

TEST_F(MixerTest, SilentLoopsRunUntilStoppedAndPauseHoldsTime) {
    eng::SdlMixer mixer(silentOptions());
    listen(mixer);
    // -1 loops without end.
    const auto loop = mixer.play(mixer.loadSound("short"), -1);
    const auto once = mixer.play(mixer.loadSound("half"));
    ASSERT_TRUE(loop && once);
    mixer.pauseAll();
    // Twenty times the length of the half-second sound, yet it must not end while paused.
    mixer.update(10.0);
    EXPECT_TRUE(mixer.isPlaying(*once));
    mixer.resumeAll();
    mixer.update(100.0);
    drain();
    EXPECT_TRUE(mixer.isPlaying(*loop));
    EXPECT_EQ(ended, std::vector<eng::ChannelHandle>{*once});
    mixer.stopAll();
    drain();
    EXPECT_FALSE(mixer.isPlaying(*loop));
    // A sound that is stopped sends a notice just like one that runs out.
    EXPECT_EQ(ended.back(), *loop);
}

TEST_F(MixerTest, AllChannelsBusyAnswersNone) {
    // With two channels the third play has nowhere to go. It answers nullopt and does not cut off
    // a running sound.
    eng::SdlMixer mixer(silentOptions(2));
    const eng::SoundId s = mixer.loadSound("long");
    EXPECT_TRUE(mixer.play(s));
    EXPECT_TRUE(mixer.play(s));
    EXPECT_EQ(mixer.play(s), std::nullopt);
}

TEST_F(MixerTest, LoadsOnceByNameAndReportsEveryStart) {
    eng::SdlMixer mixer(silentOptions());
    std::vector<std::string> played;
    mixer.setPlayListener([&](const std::string& n) { played.push_back(n); });
    EXPECT_EQ(mixer.loadSound("half"), mixer.loadSound("half"));
    mixer.play(mixer.loadSound("half"));
    // Music goes through other calls than sounds, but its start reaches the same listener by name.
    mixer.playMusic(mixer.loadMusic("long"));
    EXPECT_EQ(played, (std::vector<std::string>{"half", "long"}));
}

TEST_F(MixerTest, MissingOrBrokenAssetThrowsNamingIt) {
    eng::SdlMixer mixer(silentOptions());
    for (const char* name : {"nowhere", "broken"}) {
        try {
            mixer.loadSound(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const std::runtime_error& e) {
            // The message must contain the asset's name, so a failed load can be traced to its
            // file.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_THROW(mixer.loadMusic(name), std::runtime_error);
    }
}

// The same rules with a device (the dummy driver in the test environment); skipped where none opens.
TEST_F(MixerTest, DeviceHandlesFollowTheSameGenerationRule) {
    eng::SdlMixer mixer;
    // Without a device the mixer falls back to silent mode, which the tests above already cover.
    if (mixer.silent()) GTEST_SKIP() << "no audio device";
    listen(mixer);
    const eng::SoundId s = mixer.loadSound("long");
    EXPECT_NEAR(mixer.length(s), 1.0, 1e-3);
    // Endless, so the sound cannot run out in real time while the test is looking at it.
    const auto first = mixer.play(s, -1);
    ASSERT_TRUE(first);
    mixer.stop(*first);
    drain();
    EXPECT_EQ(ended, std::vector<eng::ChannelHandle>{*first});

    const auto second = mixer.play(s, -1, 400);  // an offset chunk, looping
    ASSERT_TRUE(second);
    EXPECT_EQ(second->channel, first->channel);
    mixer.stop(*first);
    EXPECT_TRUE(mixer.isPlaying(*second));
    const auto past = mixer.play(s, -1, 5000);  // past the end: still a valid play
    ASSERT_TRUE(past);
    mixer.stopAll();
    drain();
    EXPECT_FALSE(mixer.isPlaying(*second));
    // One notice for each of the three plays; the stop with the old handle added none.
    EXPECT_EQ(ended.size(), 3u);
}

// Needs no skip: where no device opens the mixer is silent, and that mode has to throw as well.
TEST_F(MixerTest, MissingAssetThrowsWithADeviceToo) {
    eng::SdlMixer mixer;
    EXPECT_THROW(mixer.loadSound("nowhere"), std::runtime_error);
    EXPECT_THROW(mixer.loadSound("broken"), std::runtime_error);
}

}  // namespace
