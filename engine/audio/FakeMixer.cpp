// Recording mixer for tests.
#include "engine/audio/FakeMixer.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {
// Gives a name its position in `names`, adding it at the end when it is new. Names are never
// removed, so an id stays valid for the mixer's life: loading "a", "b", "a" answers 0, 1, 0.
template <typename Id>
Id findOrAdd(std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return Id{static_cast<int>(it - names.begin())};
    names.push_back(name);
    return Id{static_cast<int>(names.size() - 1)};
}
}  // namespace

SoundId FakeMixer::loadSound(const std::string& name) {
    // Recorded before the missing check, so a load that throws still shows in the calls.
    _calls.push_back({"loadSound", name});
    if (_missing.count(name)) throw std::runtime_error("missing sound asset \"" + name + "\"");
    return findOrAdd<SoundId>(_soundNames, name);
}

// Music names have their own table, so a SoundId and a MusicId with the same index are unrelated.
MusicId FakeMixer::loadMusic(const std::string& name) {
    _calls.push_back({"loadMusic", name});
    if (_missing.count(name)) throw std::runtime_error("missing music asset \"" + name + "\"");
    return findOrAdd<MusicId>(_musicNames, name);
}

std::optional<ChannelHandle> FakeMixer::play(SoundId sound, int loops, int startMs) {
    if (sound.index < 0 || sound.index >= static_cast<int>(_soundNames.size())) return std::nullopt;
    const std::string& name = _soundNames[sound.index];
    // An unknown id has already returned unrecorded, but a play refused because every channel is
    // busy is recorded.
    _calls.push_back({"play", name, loops, startMs});
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& c = _channels[i];
        if (c.busy) continue;
        c.busy = true;
        c.name = name;
        // Makes handles of earlier plays stale: the first play on channel 0 gets generation 1, the
        // next one 2, and from then on isPlaying answers false for {0, 1}.
        ++c.generation;
        notifyPlayed(name);
        return ChannelHandle{static_cast<int>(i), c.generation};
    }
    return std::nullopt;
}

void FakeMixer::stop(ChannelHandle handle) {
    // The name is looked up before the play ends; a stale handle is recorded without one.
    _calls.push_back({"stop", isPlaying(handle) ? _channels[handle.channel].name : ""});
    if (isPlaying(handle)) end(handle.channel);
}

bool FakeMixer::isPlaying(ChannelHandle handle) const {
    if (handle.channel < 0 || handle.channel >= static_cast<int>(_channels.size())) return false;
    const Channel& c = _channels[handle.channel];
    return c.busy && c.generation == handle.generation;
}

void FakeMixer::stopAll() {
    _calls.push_back({"stopAll"});
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].busy) end(static_cast<int>(i));
    _music.clear();
}

void FakeMixer::playMusic(MusicId music, int loops) {
    if (music.index < 0 || music.index >= static_cast<int>(_musicNames.size())) return;
    _music = _musicNames[music.index];
    _musicLoops = loops;
    _calls.push_back({"playMusic", _music, loops, 0, _musicVolume});
    notifyPlayed(_music);
}

void FakeMixer::stopMusic() {
    _calls.push_back({"stopMusic"});
    _music.clear();
}

void FakeMixer::setMusicVolume(float volume) {
    // Clamped before recording, so a request for 1.5 appears in the calls as 1.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    _calls.push_back({"musicVolume", "", 0, 0, _musicVolume});
}

void FakeMixer::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    _calls.push_back({"effectsVolume", "", 0, 0, _effectsVolume});
}

void FakeMixer::pauseAll() {
    _paused = true;
    _calls.push_back({"pauseAll"});
}

void FakeMixer::resumeAll() {
    _paused = false;
    _calls.push_back({"resumeAll"});
}

void FakeMixer::finish(ChannelHandle handle) {
    // Checking the handle first keeps the end notice to one per play; finish itself is not
    // recorded.
    if (isPlaying(handle)) end(handle.channel);
}

std::vector<FakeMixer::Call> FakeMixer::calls(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : _calls)
        if (c.op == op) out.push_back(c);
    return out;
}

std::vector<std::string> FakeMixer::playing() const {
    std::vector<std::string> out;
    for (const Channel& c : _channels)
        if (c.busy) out.push_back(c.name);
    return out;
}

// Expects a valid, busy channel, which the callers check. `busy` is cleared before the notice, so
// a handler that starts a new sound can already take this channel.
void FakeMixer::end(int channel) {
    Channel& c = _channels[channel];
    c.busy = false;
    notifyFinished(ChannelHandle{channel, c.generation});
}

}  // namespace eng
