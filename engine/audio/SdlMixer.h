// Mixer on SDL_mixer 2.6. When no audio device opens (or silent mode is asked for, as headless runs do to
// stay deterministic) it keeps the same book-keeping without sound: handles are issued, sounds end after
// their length in game time (update), and the end notices still come.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlMixer : public Mixer {
public:
    struct Options {
        bool silent = false;  // never open a device
        int channels = 32;
    };
    SdlMixer();
    explicit SdlMixer(Options options);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    SoundId loadSound(const std::string& name) override;
    void prepare(const std::string& name) override;
    MusicId loadMusic(const std::string& name) override;
    std::optional<ChannelHandle> play(SoundId sound, int loops = 0, int startMs = 0) override;
    void stop(ChannelHandle handle) override;
    bool isPlaying(ChannelHandle handle) const override;
    void stopAll() override;
    void playMusic(MusicId music, int loops = -1) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void update(double elapsedSeconds) override;
    bool silent() const override { return !_open; }

    // Length of a loaded effect in seconds.
    double length(SoundId sound) const;

private:
    struct Sound {
        std::string name;
        Mix_Chunk* chunk = nullptr;            // null when silent
        std::map<int, Mix_Chunk*> fromOffset;  // ms -> chunk sharing `chunk`'s samples from that point
        double seconds = 0;
    };
    struct Music {
        std::string name;
        std::vector<std::uint8_t> bytes;  // the stream reads from here while it plays
        Mix_Music* music = nullptr;
    };
    // Written by the main thread; `busy` is cleared by the audio thread when the play ends, after it has
    // read the generation, so a channel is reused only once its end notice carries the right handle.
    struct Channel {
        std::atomic<std::uint32_t> generation{0};
        std::atomic<bool> busy{false};
        double remaining = 0;  // silent mode: seconds left (< 0: loops forever)
    };

    static void onChannelFinished(int channel);  // SDL_mixer's callback: audio thread or inside a halt
    void postFinished(int channel);
    Mix_Chunk* chunkFrom(Sound& sound, int startMs);
    int freeChannel() const;

    Options _options;
    bool _open = false;
    bool _paused = false;
    int _frameBytes = 4, _rate = 44100;
    std::uint64_t _id;  // tells this mixer's posted notices from those of an earlier one
    std::vector<std::unique_ptr<Sound>> _sounds;
    std::vector<std::unique_ptr<Music>> _musics;
    std::map<std::string, SoundId> _soundByName;
    std::map<std::string, MusicId> _musicByName;
    std::unique_ptr<Channel[]> _channels;
};

}  // namespace eng
