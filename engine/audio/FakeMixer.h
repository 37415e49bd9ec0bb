// A mixer for tests: records every call in order, issues handles like the real one (channel + generation),
// and lets the test end a play (finish) as the audio device would. Loads need no files; names given to
// setMissing fail to load as a missing asset does.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace eng {

class FakeMixer : public Mixer {
public:
    struct Call {
        std::string op;    // "loadSound", "loadMusic", "play", "stop", "stopAll", "playMusic", "stopMusic",
                           // "musicVolume", "effectsVolume", "pauseAll", "resumeAll"
        std::string name;  // asset name where the call has one
        int loops = 0;
        int startMs = 0;
        float volume = 0;
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit FakeMixer(int channels = 32) : _channels(channels, Channel{}) {}

    SoundId loadSound(const std::string& name) override;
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
    void update(double) override {}
    bool silent() const override { return true; }

    // The test's side of the device.
    void setMissing(std::set<std::string> names) { _missing = std::move(names); }
    // Ends a play as if it ran out; its end notice comes at once.
    void finish(ChannelHandle handle);
    const std::vector<Call>& calls() const { return _calls; }
    std::vector<Call> calls(const std::string& op) const;
    void clearCalls() { _calls.clear(); }
    // Names of the effects playing now, by channel order.
    std::vector<std::string> playing() const;
    // The music stream: name of what plays ("" when stopped), its loops and volume.
    const std::string& music() const { return _music; }
    int musicLoops() const { return _musicLoops; }
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }
    bool paused() const { return _paused; }

private:
    struct Channel {
        std::uint32_t generation = 0;
        bool busy = false;
        std::string name;
    };
    void end(int channel);

    std::vector<Channel> _channels;
    std::vector<std::string> _soundNames, _musicNames;
    std::set<std::string> _missing;
    std::vector<Call> _calls;
    std::string _music;
    int _musicLoops = 0;
    float _musicVolume = 1, _effectsVolume = 1;
    bool _paused = false;
};

}  // namespace eng
