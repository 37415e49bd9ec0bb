// The sound bank and its switch.
#include "game/manager/SoundMgr.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Plays the game's effects, indexed sounds and music through one mixer, which setMixer has to
// supply before init loads the bank. Effects are found by name, the other sounds by index, and
// sounds that start are passed to the play listener. The volume works as a switch: at a value
// other than 1 effects and indexed sounds are refused, while music is still started, silently, and
// remembered so that switching on can bring it back. Completion callbacks are kept per channel
// handle and run once, when the mixer reports that channel finished.
bool created = false;

// Effects loaded by init, in this order.
const char* const INIT_EFFECTS[] = {
    SoundMgr::SOUND_CLICK,
    SoundMgr::SOUND_booook,
    SoundMgr::SOUND_CHANGE,
    SoundMgr::SOUND_DOMA_KNIFE,
    SoundMgr::SOUND_ppok_LOW,
    SoundMgr::SOUND_WATER_POUR,
    SoundMgr::SOUND_HOOK_IN,
    SoundMgr::SOUND_HOOK_OUT,
    SoundMgr::SOUND_doo_dook,
    SoundMgr::SOUND_FRYPAN_OIL,
    SoundMgr::SOUND_EGG_BREAK,
    SoundMgr::SOUND_CAP_OPEN_HIGH,
    SoundMgr::SOUND_CAP_OPEN_LOW,
    SoundMgr::SOUND_ddi_ri_ring,
    SoundMgr::SOUND_WATER_IN,
    SoundMgr::SOUND_ppok_HIGH,
    SoundMgr::SOUND_DISH_CHANGE,
    SoundMgr::SOUND_DISH_ON,
    SoundMgr::SOUND_di_ri_ri_ri_ring,
    SoundMgr::SOUND_POWDER_DROP,
    SoundMgr::SOUND_SOURCE_QUICK_DROP,
    SoundMgr::SOUND_dding_dding,
    SoundMgr::SOUND_YOPPA_EAT0,
    SoundMgr::SOUND_YOPPA_EAT1,
    SoundMgr::SOUND_YOPPA_EAT2,
    SoundMgr::SOUND_SCENE_CHANGE,
    SoundMgr::SOUND_SAUCE_WRING,
    SoundMgr::SOUND_PEPPER,
    SoundMgr::SOUND_OIL1,
    SoundMgr::SOUND_OIL2,
    SoundMgr::SOUND_OIL3,
    SoundMgr::SOUND_MIX,
    SoundMgr::SOUND_MEAT_DOWN,
    SoundMgr::SOUND_MATERIAL_PUTDOWN,
    SoundMgr::SOUND_EAT0,
    SoundMgr::SOUND_EAT1,
    SoundMgr::SOUND_DOMA_KNIFE0,
    SoundMgr::SOUND_DOMA_KNIFE1,
    SoundMgr::SOUND_DOMA_KNIFE2,
    SoundMgr::SOUND_MATERIAL_PEEL0,
    SoundMgr::SOUND_MATERIAL_PEEL1,
    SoundMgr::SOUND_BURNER_ON,
    SoundMgr::SOUND_ARROW,
    SoundMgr::SOUND_ppong_low,
    SoundMgr::SOUND_COOK_COMPLETE,
    SoundMgr::SOUND_CLAPPING,
    SoundMgr::SOUND_POWDER,
    SoundMgr::SOUND_FIRECRACKER,
};
// Adding or removing an entry above stops the build until this count is changed too.
static_assert(std::size(INIT_EFFECTS) == 48);

// Effects played without being loaded by init: they join the effect list on first play.
const char* const LATE_EFFECTS[] = {
    SoundMgr::SOUND_DOMA_KNIFE_LOW0,
    SoundMgr::SOUND_DOMA_KNIFE_LOW1,
    SoundMgr::SOUND_MATERIAL_CUT0,
    SoundMgr::SOUND_BUY0,
    SoundMgr::SOUND_BUY1,
    SoundMgr::SOUND_BUY2,
};

// Also fixes the names and the valid indexes: 13 gives csound0 to csound12, so playCSound accepts
// 0 to 12.
constexpr int C_SOUND_COUNT = 13;
constexpr int M_SOUND_COUNT = 1;
constexpr int MUSIC_TRACKS = 2;

// A play count says how many times a sound plays back to back; the mixer counts the repeats.
int loopsFor(int count) {
    // A count of 3 is one play and 2 repeats; counts of 0 and 1 both give no repeat.
    return std::max(0, count - 1);
}

// Created with the program, as every manager is.
SoundMgr eagerInstance;

}  // namespace

eng::Mixer* SoundMgr::_mixer = nullptr;

SoundMgr::SoundMgr() {
    if (created) throw std::logic_error("인스턴스 생성 오류");
    created = true;
    _completions.reserve(32);
}

SoundMgr& SoundMgr::getInstance() {
    return eagerInstance;
}

void SoundMgr::setMixer(eng::Mixer* mixer) {
    _mixer = mixer;
    // Finished channels are passed on to the one instance. A null mixer is accepted and makes the
    // play methods do nothing, while init throws without one.
    if (_mixer) _mixer->setChannelFinished([](eng::ChannelHandle h) { eagerInstance.channelFinished(h); });
}

void SoundMgr::resetForTests() {
    // The previous mixer may already be gone: forget it without touching it.
    _mixer = nullptr;
    eagerInstance.reset();
    // reset leaves the listener alone, and init calls reset too, so a listener set earlier
    // survives init; here it has to be dropped separately.
    eagerInstance._playListener = nullptr;
}

void SoundMgr::reset() {
    _volume = _master = _pauseVolume = 1;
    _effects.clear();
    _lateNames.clear();
    _cSounds.clear();
    _mSounds.clear();
    _musics.clear();
    _playedMusic.clear();
    _completions.clear();
}

void SoundMgr::init() {
    if (!_mixer) throw std::logic_error("SoundMgr::init without a mixer");
    // Empties the lists so that a second init does not list the sounds twice. It also switches the
    // volume back to 1 and drops pending completion callbacks.
    reset();
    for (int i = 0; i < C_SOUND_COUNT; ++i)
        _cSounds.push_back(_mixer->loadSound("csound" + std::to_string(i)));
    for (int i = 0; i < M_SOUND_COUNT; ++i)
        _mSounds.push_back(_mixer->loadSound("msound" + std::to_string(i)));
    for (int i = 0; i < MUSIC_TRACKS; ++i) _musics.push_back(_mixer->loadMusic("music" + std::to_string(i)));
    // Room for 48 + 6 + 8 = 62 effects, so the late ones can join during play without the list
    // being moved in memory.
    _effects.reserve(std::size(INIT_EFFECTS) + std::size(LATE_EFFECTS) + 8);
    for (const char* name : INIT_EFFECTS) _effects.emplace_back(name, _mixer->loadSound(name));
    for (const char* name : LATE_EFFECTS) {
        _lateNames.emplace_back(name);
        _mixer->prepare(_lateNames.back());
    }
}

std::optional<eng::ChannelHandle> SoundMgr::playSound(std::string_view effect, int count, int start) {
    if (!_mixer) return std::nullopt;
    auto it =
        std::find_if(_effects.begin(), _effects.end(), [&](const auto& e) { return e.first == effect; });
    if (it == _effects.end()) {
        // A name made at init is moved in, not copied.
        auto late = std::find(_lateNames.begin(), _lateNames.end(), effect);
        std::string name = late != _lateNames.end() ? std::move(*late) : std::string(effect);
        if (late != _lateNames.end()) _lateNames.erase(late);
        const eng::SoundId id = _mixer->loadSound(name);
        _effects.emplace_back(std::move(name), id);
        it = _effects.end() - 1;
    }
    // Checked after the lookup, so an effect first asked for while the sound is off is loaded and
    // listed all the same.
    if (_volume != 1) return std::nullopt;
    std::optional<eng::ChannelHandle> handle = _mixer->play(it->second, loopsFor(count), std::max(0, start));
    if (handle) reported(it->first);
    return handle;
}

void SoundMgr::stopSound(std::optional<eng::ChannelHandle> handle) {
    if (_mixer && handle) _mixer->stop(*handle);
}

bool SoundMgr::isPlaying(std::optional<eng::ChannelHandle> handle) const {
    return _mixer && handle && _mixer->isPlaying(*handle);
}

void SoundMgr::setSoundComplete(eng::ChannelHandle handle, std::function<void()> done) {
    // A channel has at most one callback: a second registration replaces the first.
    for (auto& [h, fn] : _completions)
        if (h == handle) {
            fn = std::move(done);
            return;
        }
    _completions.emplace_back(handle, std::move(done));
}

void SoundMgr::clearSoundComplete(eng::ChannelHandle handle) {
    std::erase_if(_completions, [&](const auto& c) { return c.first == handle; });
}

void SoundMgr::channelFinished(eng::ChannelHandle handle) {
    auto it = std::find_if(_completions.begin(), _completions.end(),
                           [&](const auto& c) { return c.first == handle; });
    if (it == _completions.end()) return;
    // Taken out before the call: the callback may play (and register) again.
    std::function<void()> done = std::move(it->second);
    _completions.erase(it);
    if (done) done();
}

std::optional<eng::ChannelHandle> SoundMgr::playCSound(int index, int count, int start) {
    if (!_mixer || _volume != 1 || index < 0 || index >= static_cast<int>(_cSounds.size()))
        return std::nullopt;
    std::optional<eng::ChannelHandle> handle =
        _mixer->play(_cSounds[index], loopsFor(count), std::max(0, start));
    if (handle) reported("csound" + std::to_string(index));
    return handle;
}

void SoundMgr::playMSound(int index, int count) {
    if (!_mixer || _volume != 1 || index < 0 || index >= static_cast<int>(_mSounds.size())) return;
    if (_mixer->play(_mSounds[index], loopsFor(count), 0)) reported("msound" + std::to_string(index));
}

void SoundMgr::playMusic(int index, int count) {
    if (!_mixer || index < 0 || index >= static_cast<int>(_musics.size())) return;
    // There is no check of _volume here: with the sound off _master is 0, so the track starts
    // silent.
    _mixer->setMusicVolume(static_cast<float>(_master));
    _mixer->playMusic(_musics[index], loopsFor(count));
    // Lets setVolume(1) start the track again after a mute; a track played twice is listed twice.
    _playedMusic.push_back(index);
    reported("music" + std::to_string(index));
}

void SoundMgr::setVolume(double value) {
    if (value == 1) {
        _volume = _master = 1;
        if (!_mixer) return;
        _mixer->setMusicVolume(1.0f);
        // One music stream: restarting each listed entry in order leaves the latest one playing.
        for (int index : _playedMusic) {
            _mixer->playMusic(_musics[index], loopsFor(MUSIC_COUNT));
            reported("music" + std::to_string(index));
        }
        return;
    }
    // Any value other than 1 lands here, so 0.5 mutes just as 0 does.
    _volume = _master = 0;
    if (!_mixer) return;
    // Stops through the mixer and not through this class's own stopAll, which would empty
    // _playedMusic and leave setVolume(1) with nothing to restart.
    _mixer->stopAll();
    _mixer->setMusicVolume(0.0f);
}

void SoundMgr::stopAll() {
    if (_mixer) _mixer->stopAll();
    // Forgets the music, so a later setVolume(1) restarts none of it.
    _playedMusic.clear();
}

void SoundMgr::pauseSound() {
    // Saved before the mute overwrites it: sound that was off stays off after continueSound, and
    // sound that was on comes back with its music.
    _pauseVolume = _volume;
    setVolume(0);
}

void SoundMgr::continueSound() {
    // With 1 saved, this runs the restart loop in setVolume, so the music comes back through new
    // playMusic calls, which the listener hears about as well.
    setVolume(_pauseVolume);
}

std::vector<std::string> SoundMgr::effectNames() const {
    std::vector<std::string> names;
    // The order is that of INIT_EFFECTS, followed by the late effects in the order they were first
    // asked for.
    for (const auto& e : _effects) names.push_back(e.first);
    return names;
}

void SoundMgr::reported(const std::string& name) const {
    if (_playListener) _playListener(name);
}
