// The generated sound bank: every asset exists, is 44.1 kHz 16-bit mono, has its kind's length, starts at
// once, never clips, sits at the bank's loudness, and the looping ones join end to start without a seam.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The kind picks the checks an asset gets: its length range, whether its level is held to the
// music peak or to the peak and RMS bands, and whether its end must join its start.
enum class Kind { Effect, Loop, Jingle, Music };

struct Expected {
    std::string name;
    Kind kind;
};

// Builds the list both tests walk. A name added here is tested at once, and its kind decides which
// limits it must meet. Names are file names without the .wav ending, which load() adds.
std::vector<Expected> bank() {
    std::vector<Expected> all;
    const char* effects[] = {"SOUND_CLICK",
                             "SOUND_booook",
                             "SOUND_CHANGE",
                             "SOUND_DOMA_KNIFE",
                             "SOUND_ppok_LOW",
                             "SOUND_WATER_POUR",
                             "SOUND_HOOK_IN",
                             "SOUND_HOOK_OUT",
                             "SOUND_doo_dook",
                             "SOUND_EGG_BREAK",
                             "SOUND_CAP_OPEN_HIGH",
                             "SOUND_CAP_OPEN_LOW",
                             "SOUND_ddi_ri_ring",
                             "SOUND_WATER_IN",
                             "SOUND_ppok_HIGH",
                             "SOUND_DISH_CHANGE",
                             "SOUND_DISH_ON",
                             "SOUND_di_ri_ri_ri_ring",
                             "SOUND_POWDER_DROP",
                             "SOUND_SOURCE_QUICK_DROP",
                             "SOUND_dding_dding",
                             "SOUND_YOPPA_EAT0",
                             "SOUND_YOPPA_EAT1",
                             "SOUND_YOPPA_EAT2",
                             "SOUND_SCENE_CHANGE",
                             "SOUND_SAUCE_WRING",
                             "SOUND_PEPPER",
                             "SOUND_OIL2",
                             "SOUND_MEAT_DOWN",
                             "SOUND_MATERIAL_PUTDOWN",
                             "SOUND_EAT0",
                             "SOUND_EAT1",
                             "SOUND_DOMA_KNIFE0",
                             "SOUND_DOMA_KNIFE1",
                             "SOUND_DOMA_KNIFE2",
                             "SOUND_MATERIAL_PEEL0",
                             "SOUND_MATERIAL_PEEL1",
                             "SOUND_BURNER_ON",
                             "SOUND_ARROW",
                             "SOUND_ppong_low",
                             "SOUND_COOK_COMPLETE",
                             "SOUND_CLAPPING",
                             "SOUND_POWDER",
                             "SOUND_FIRECRACKER",
                             "SOUND_DOMA_KNIFE_LOW0",
                             "SOUND_DOMA_KNIFE_LOW1",
                             "SOUND_MATERIAL_CUT0",
                             "SOUND_BUY0",
                             "SOUND_BUY1",
                             "SOUND_BUY2"};
    for (const char* e : effects) all.push_back({e, Kind::Effect});
    // Played with large repeat counts: they must loop seamlessly.
    for (const char* e : {"SOUND_FRYPAN_OIL", "SOUND_OIL1", "SOUND_OIL3", "SOUND_MIX"})
        all.push_back({e, Kind::Loop});
    // The bound is inclusive, so this adds csound0 to csound12, thirteen entries.
    for (int i = 0; i <= 12; ++i) all.push_back({"csound" + std::to_string(i), Kind::Effect});
    all.push_back({"msound0", Kind::Jingle});
    all.push_back({"music0", Kind::Music});
    all.push_back({"music1", Kind::Music});
    return all;
}

struct Pcm {
    int rate = 0, channels = 0;
    SDL_AudioFormat format = 0;
    std::vector<std::int16_t> samples;
    // Counts samples, not frames, so the result is a duration only for mono data: 66150 samples at
    // 44100 Hz give 1.5 s. The rate must have been filled by load() first, as it starts at 0.
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// Reads one asset into out. On failure it returns false before touching out, and SDL_GetError()
// holds the reason.
bool load(const std::string& name, Pcm& out) {
    const std::string path = std::string(CRUMBELO_ASSET_DIR) + "/" + name + ".wav";
    SDL_AudioSpec audioFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &audioFormat, &buf, &len)) return false;
    out.rate = audioFormat.freq;
    out.channels = audioFormat.channels;
    out.format = audioFormat.format;
    // SDL gives the length in bytes, so len / 2 is the number of 16-bit samples. They are copied
    // because the buffer belongs to SDL and is released on the next line.
    out.samples.assign(reinterpret_cast<std::int16_t*>(buf), reinterpret_cast<std::int16_t*>(buf) + len / 2);
    SDL_FreeWAV(buf);
    return true;
}

// Level relative to 16-bit full scale: 32768 gives 0 dB and 16384 about -6 dB. The floor of 1e-9
// keeps digital silence at a finite value near -270 dB, where log10(0) would give minus infinity.
double dbfs(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-9) / 32768.0);
}

TEST(SfxgenTest, EveryAssetHasItsFormatLengthCleanStartAndNoClipping) {
    for (const Expected& e : bank()) {
        SCOPED_TRACE(e.name);
        Pcm pcm;
        // An ASSERT leaves the whole test, so the first unreadable asset also stops the checks of
        // those after it. The EXPECTs below let the loop go on, and the trace names the asset that
        // failed.
        ASSERT_TRUE(load(e.name, pcm)) << "missing or unreadable: " << SDL_GetError();
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.format, AUDIO_S16LSB);
        switch (e.kind) {
            case Kind::Effect:
            case Kind::Loop:
                EXPECT_GE(pcm.seconds(), 0.05);
                EXPECT_LE(pcm.seconds(), 1.5);
                break;
            case Kind::Jingle:
                EXPECT_GE(pcm.seconds(), 1.0);
                EXPECT_LE(pcm.seconds(), 6.0);
                break;
            case Kind::Music:
                EXPECT_GE(pcm.seconds(), 20.0);
                EXPECT_LE(pcm.seconds(), 90.0);
                break;
        }
        int peak = 0;
        // Kept as double because two squared full-scale samples already exceed a 32-bit int.
        double sum = 0;
        for (std::int16_t s : pcm.samples) {
            EXPECT_TRUE(s != 32767 && s != -32768 && s != -32767) << "clipped sample";
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += static_cast<double>(s) * s;
        }
        // Starts at once: something above -40 dBFS within the first 10 ms.
        int early = 0;
        // 441 samples are 10 ms at 44.1 kHz; the min keeps a shorter file in bounds.
        for (size_t i = 0; i < std::min<size_t>(pcm.samples.size(), 441); ++i)
            early = std::max(early, std::abs(static_cast<int>(pcm.samples[i])));
        // -40 dBFS is about 327.7, so one sample of magnitude 328 in that window is enough.
        EXPECT_GT(dbfs(early), -40.0) << "leading silence";
        const double rms = dbfs(std::sqrt(sum / static_cast<double>(pcm.samples.size())));
        if (e.kind == Kind::Music) {
            EXPECT_NEAR(dbfs(peak), -6.0, 0.5) << "musics sit under the effects";
        } else {
            // Together these put the peak between about 13045 and 23738. Jingles are held to this
            // band too, not only effects and loops.
            EXPECT_LE(dbfs(peak), -2.8);
            EXPECT_GE(dbfs(peak), -8.0);
            // Balanced loudness across the bank: no effect far louder or quieter than the rest.
            EXPECT_GT(rms, -25.0);
            EXPECT_LT(rms, -11.0);
        }
    }
}

// When a sound repeats, its last sample is followed by its first. That jump is compared with the
// jumps between neighbouring samples inside the same file, so a noisy sound is allowed a larger
// seam than a smooth one.
TEST(SfxgenTest, LoopsAndMusicsJoinEndToStartLikeAnyOtherStep) {
    for (const Expected& e : bank()) {
        if (e.kind != Kind::Loop && e.kind != Kind::Music) continue;
        SCOPED_TRACE(e.name);
        Pcm pcm;
        ASSERT_TRUE(load(e.name, pcm));
        std::vector<int> steps;
        for (size_t i = 1; i < pcm.samples.size(); ++i)
            steps.push_back(std::abs(pcm.samples[i] - pcm.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile leaves out the few largest jumps, so one sharp transient cannot
        // excuse a bad seam. With 44100 steps the index is 43659.
        const int typical = steps[steps.size() * 99 / 100];
        const int seam = std::abs(pcm.samples.front() - pcm.samples.back());
        // The floor of 16 keeps very smooth or quiet sounds from failing on an inaudible jump:
        // with a typical step of 3, a seam of 10 still passes.
        EXPECT_LE(seam, std::max(typical, 16)) << "seam " << seam << " vs 99th percentile step " << typical;
    }
}

}  // namespace
