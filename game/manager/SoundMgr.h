// The sound bank: every effect, common sound, title sound and music of the game, the single sound switch
// (volume 1 on, 0 off), the music meant to be playing, and the background pause. Plays through an
// injected eng::Mixer (the real one in the game, a recording fake in tests).
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/Mixer.h"

class SoundMgr {
public:
    // Musics, title sounds and common sounds by index.
    static constexpr int BGM0 = 0;
    static constexpr int INTRO_BGM = 0;
    static constexpr int C_POP_OPEN = 0;
    static constexpr int C_CLICK = 1;
    static constexpr int C_WARN = 2;
    static constexpr int C_START = 3;
    static constexpr int C_OVER0 = 4;
    static constexpr int C_OVER1 = 5;
    static constexpr int C_YOPPA_LAUGH = 6;
    static constexpr int C_YOPPA_CRY = 7;
    static constexpr int C_RANK = 8;
    static constexpr int C_LEVELUP0 = 9;
    static constexpr int C_LEVELUP1 = 10;
    static constexpr int C_CLEAR0 = 11;
    static constexpr int C_CLEAR1 = 12;

    // Effects: each constant is its asset's name.
    static constexpr const char* SOUND_CLICK = "SOUND_CLICK";
    static constexpr const char* SOUND_booook = "SOUND_booook";
    static constexpr const char* SOUND_CHANGE = "SOUND_CHANGE";
    static constexpr const char* SOUND_DOMA_KNIFE = "SOUND_DOMA_KNIFE";
    static constexpr const char* SOUND_ppok_LOW = "SOUND_ppok_LOW";
    static constexpr const char* SOUND_WATER_POUR = "SOUND_WATER_POUR";
    static constexpr const char* SOUND_HOOK_IN = "SOUND_HOOK_IN";
    static constexpr const char* SOUND_HOOK_OUT = "SOUND_HOOK_OUT";
    static constexpr const char* SOUND_doo_dook = "SOUND_doo_dook";
    static constexpr const char* SOUND_FRYPAN_OIL = "SOUND_FRYPAN_OIL";
    static constexpr const char* SOUND_EGG_BREAK = "SOUND_EGG_BREAK";
    static constexpr const char* SOUND_CAP_OPEN_HIGH = "SOUND_CAP_OPEN_HIGH";
    static constexpr const char* SOUND_CAP_OPEN_LOW = "SOUND_CAP_OPEN_LOW";
    static constexpr const char* SOUND_ddi_ri_ring = "SOUND_ddi_ri_ring";
    static constexpr const char* SOUND_WATER_IN = "SOUND_WATER_IN";
    static constexpr const char* SOUND_ppok_HIGH = "SOUND_ppok_HIGH";
    static constexpr const char* SOUND_DISH_CHANGE = "SOUND_DISH_CHANGE";
    static constexpr const char* SOUND_DISH_ON = "SOUND_DISH_ON";
    static constexpr const char* SOUND_di_ri_ri_ri_ring = "SOUND_di_ri_ri_ri_ring";
    static constexpr const char* SOUND_POWDER_DROP = "SOUND_POWDER_DROP";
    static constexpr const char* SOUND_SOURCE_QUICK_DROP = "SOUND_SOURCE_QUICK_DROP";
    static constexpr const char* SOUND_dding_dding = "SOUND_dding_dding";
    static constexpr const char* SOUND_YOPPA_EAT0 = "SOUND_YOPPA_EAT0";
    static constexpr const char* SOUND_YOPPA_EAT1 = "SOUND_YOPPA_EAT1";
    static constexpr const char* SOUND_YOPPA_EAT2 = "SOUND_YOPPA_EAT2";
    static constexpr const char* SOUND_SCENE_CHANGE = "SOUND_SCENE_CHANGE";
    static constexpr const char* SOUND_SAUCE_WRING = "SOUND_SAUCE_WRING";
    static constexpr const char* SOUND_PEPPER = "SOUND_PEPPER";
    static constexpr const char* SOUND_OIL1 = "SOUND_OIL1";
    static constexpr const char* SOUND_OIL2 = "SOUND_OIL2";
    static constexpr const char* SOUND_OIL3 = "SOUND_OIL3";
    static constexpr const char* SOUND_MIX = "SOUND_MIX";
    static constexpr const char* SOUND_MEAT_DOWN = "SOUND_MEAT_DOWN";
    static constexpr const char* SOUND_MATERIAL_PUTDOWN = "SOUND_MATERIAL_PUTDOWN";
    static constexpr const char* SOUND_EAT0 = "SOUND_EAT0";
    static constexpr const char* SOUND_EAT1 = "SOUND_EAT1";
    static constexpr const char* SOUND_DOMA_KNIFE0 = "SOUND_DOMA_KNIFE0";
    static constexpr const char* SOUND_DOMA_KNIFE1 = "SOUND_DOMA_KNIFE1";
    static constexpr const char* SOUND_DOMA_KNIFE2 = "SOUND_DOMA_KNIFE2";
    static constexpr const char* SOUND_MATERIAL_PEEL0 = "SOUND_MATERIAL_PEEL0";
    static constexpr const char* SOUND_MATERIAL_PEEL1 = "SOUND_MATERIAL_PEEL1";
    static constexpr const char* SOUND_BURNER_ON = "SOUND_BURNER_ON";
    static constexpr const char* SOUND_ARROW = "SOUND_ARROW";
    static constexpr const char* SOUND_ppong_low = "SOUND_ppong_low";
    static constexpr const char* SOUND_COOK_COMPLETE = "SOUND_COOK_COMPLETE";
    static constexpr const char* SOUND_CLAPPING = "SOUND_CLAPPING";
    static constexpr const char* SOUND_POWDER = "SOUND_POWDER";
    static constexpr const char* SOUND_FIRECRACKER = "SOUND_FIRECRACKER";
    // Played without being loaded by init: they join the effect list on first play.
    static constexpr const char* SOUND_DOMA_KNIFE_LOW0 = "SOUND_DOMA_KNIFE_LOW0";
    static constexpr const char* SOUND_DOMA_KNIFE_LOW1 = "SOUND_DOMA_KNIFE_LOW1";
    static constexpr const char* SOUND_MATERIAL_CUT0 = "SOUND_MATERIAL_CUT0";
    static constexpr const char* SOUND_BUY0 = "SOUND_BUY0";
    static constexpr const char* SOUND_BUY1 = "SOUND_BUY1";
    static constexpr const char* SOUND_BUY2 = "SOUND_BUY2";

    static constexpr int MUSIC_COUNT = 99999;  // plays of a music: in practice it never ends

    // The one instance exists from program start; constructing another throws std::logic_error.
    SoundMgr();
    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;
    static SoundMgr& getInstance();

    // The mixer every call plays through (not owned; it outlives the bank). Set before init.
    static void setMixer(eng::Mixer* mixer);
    // Back to the state before init, without a mixer, for the next test.
    static void resetForTests();

    // Sound on, master level 1, no music listed; loads the common sounds, the title sound, the musics and
    // the effects, in that order. A missing asset throws std::runtime_error naming it.
    void init();

    // Plays an effect `count` times from `start` ms; none when sound is off. An effect never played
    // before joins the effect list first.
    // (The effects played without being loaded by init are read ahead by the mixer at init, and their
    // names made then, so a first play allocates nothing either.)
    std::optional<eng::ChannelHandle> playSound(std::string_view effect, int count = 1, int start = 0);
    // Stops a play from playSound; none or a play that already ended does nothing.
    void stopSound(std::optional<eng::ChannelHandle> handle);
    bool isPlaying(std::optional<eng::ChannelHandle> handle) const;
    // `done` runs on the main thread once, when that play ends or is stopped (replaces an earlier one
    // for the same play).
    void setSoundComplete(eng::ChannelHandle handle, std::function<void()> done);
    void clearSoundComplete(eng::ChannelHandle handle);

    std::optional<eng::ChannelHandle> playCSound(int index, int count = 1, int start = 0);
    void playMSound(int index, int count = 1);
    // Starts music `index` at the master level and lists it, whatever the volume.
    void playMusic(int index, int count = MUSIC_COUNT);

    // The sound switch: 1 turns sound on and restarts every listed music from its start; anything else
    // turns it off (volume 0) and stops every sound at once, keeping the list.
    double volume() const { return _volume; }
    void setVolume(double value);
    // Stops every sound and empties the music list.
    void stopAll();
    void pauseSound();
    void continueSound();

    // Reports the asset name of every sound started: the event log's hook.
    void setPlayListener(std::function<void(const std::string& name)> listener) {
        _playListener = std::move(listener);
    }

    // Read access for tests: indices of the musics started since the last stopAll, and the effect list.
    const std::vector<int>& playedMusic() const { return _playedMusic; }
    std::vector<std::string> effectNames() const;
    double masterLevel() const { return _master; }

private:
    void reset();
    void reported(const std::string& name) const;
    void channelFinished(eng::ChannelHandle handle);

    static eng::Mixer* _mixer;

    double _volume = 1;
    double _master = 1;
    double _pauseVolume = 1;
    std::vector<std::pair<std::string, eng::SoundId>> _effects;
    std::vector<std::string> _lateNames;  // effects not yet played that init did not load
    std::vector<eng::SoundId> _cSounds;
    std::vector<eng::SoundId> _mSounds;
    std::vector<eng::MusicId> _musics;
    std::vector<int> _playedMusic;
    // A short list with room kept (a map would allocate a node for every sound that reports its end).
    std::vector<std::pair<eng::ChannelHandle, std::function<void()>>> _completions;
    std::function<void(const std::string&)> _playListener;
};
