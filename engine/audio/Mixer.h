// The sound interface of the engine: effects on channels, one music stream, master levels, pause, and
// end-of-sound notices delivered on the main thread. SdlMixer plays through SDL_mixer (or stays silent
// without an audio device); FakeMixer records the calls for tests.
#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

// One play of an effect: the channel it runs on and that channel's play number. A handle stays valid after
// its sound ended; stopping it then does nothing, even when a later sound runs on the same channel.
struct ChannelHandle {
    int channel = -1;
    std::uint32_t generation = 0;
    friend auto operator<=>(const ChannelHandle&, const ChannelHandle&) = default;
};

// A loaded effect or music, owned by the mixer that loaded it.
struct SoundId {
    int index = -1;
    friend auto operator<=>(const SoundId&, const SoundId&) = default;
};
struct MusicId {
    int index = -1;
    friend auto operator<=>(const MusicId&, const MusicId&) = default;
};

class Mixer {
public:
    virtual ~Mixer() = default;

    // Loads the asset `name` (".wav", else ".ogg") once; later calls with the same name answer the same id.
    // Throws std::runtime_error naming the asset when it is missing or cannot be decoded.
    virtual SoundId loadSound(const std::string& name) = 0;
    virtual MusicId loadMusic(const std::string& name) = 0;
    // Reads and decodes `name` ahead, so its later loadSound does no work (and allocates nothing) in the
    // frame it is first played; a mixer that keeps nothing does nothing. A missing asset is left for
    // loadSound to report.
    virtual void prepare(const std::string& name) { (void)name; }

    // Plays an effect `loops` extra times after the first (-1: until stopped), starting `startMs`
    // milliseconds into it (each repeat starts there too; an offset past the end plays only its last
    // sample frame). Answers none when every channel is busy.
    virtual std::optional<ChannelHandle> play(SoundId sound, int loops = 0, int startMs = 0) = 0;
    virtual void stop(ChannelHandle handle) = 0;
    virtual bool isPlaying(ChannelHandle handle) const = 0;
    // Every effect and the music.
    virtual void stopAll() = 0;

    // The one music stream: replaces what plays; loops as for effects.
    virtual void playMusic(MusicId music, int loops = -1) = 0;
    virtual void stopMusic() = 0;
    // Levels 0..1 (clamped). The music level applies to the stream; the effects level to every channel.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // Once per frame with the game time elapsed (seconds). Without an audio device this is what moves the
    // pretend playback on, so sounds end after their length in game time.
    virtual void update(double elapsedSeconds) = 0;
    // True when no audio device plays (every call still behaves as if one did).
    virtual bool silent() const = 0;

    // Called on the main thread once for every play that ends, whether it ran out or was stopped.
    void setChannelFinished(std::function<void(ChannelHandle)> handler) { _finished = std::move(handler); }
    // Called with the asset name of every effect and music started: the hook of the event log.
    void setPlayListener(std::function<void(const std::string& name)> listener) {
        _played = std::move(listener);
    }

protected:
    void notifyFinished(ChannelHandle handle) {
        if (_finished) _finished(handle);
    }
    void notifyPlayed(const std::string& name) {
        if (_played) _played(name);
    }

private:
    std::function<void(ChannelHandle)> _finished;
    std::function<void(const std::string&)> _played;
};

}  // namespace eng
