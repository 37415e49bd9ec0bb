// SDL_mixer implementation of the mixer, with the silent fallback that keeps every call's behaviour.
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/app/AssetPath.h"
#include "engine/app/MainQueue.h"

namespace eng {

namespace {
// SDL_mixer's end callback is a plain function: it reaches the one live mixer through here.
std::atomic<SdlMixer*> liveMixer{nullptr};
// Numbers the mixers from 1. A later mixer could be created at the address of a destroyed one, so
// the pointer alone would not tell whose notice is being delivered.
std::atomic<std::uint64_t> nextMixerId{1};

// Answers the whole file, never an empty buffer: a missing, unreadable or empty asset throws.
// `isOgg` follows the extension of the path found, not the content.
std::vector<std::uint8_t> readAsset(const std::string& name, bool& isOgg) {
    std::optional<std::string> path = AssetPath::find(name, {"wav", "ogg"});
    if (!path) throw std::runtime_error("missing sound asset \"" + name + "\"");
    std::optional<std::vector<std::uint8_t>> bytes = AssetPath::readFile(*path);
    if (!bytes || bytes->empty()) throw std::runtime_error("cannot read sound asset \"" + name + "\"");
    isOgg = path->size() > 4 && path->compare(path->size() - 4, 4, ".ogg") == 0;
    return std::move(*bytes);
}

// Length in seconds of WAV data, decoded by SDL itself (needs no audio device).
std::optional<double> wavSeconds(const std::vector<std::uint8_t>& bytes) {
    SDL_AudioSpec audioFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands `rw` to SDL, which closes it whether or not the load succeeds.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &audioFormat, &buf, &len)) return std::nullopt;
    const double frameBytes = SDL_AUDIO_BITSIZE(audioFormat.format) / 8.0 * audioFormat.channels;
    SDL_FreeWAV(buf);
    if (frameBytes <= 0 || audioFormat.freq <= 0) return std::nullopt;
    // Bytes to frames to seconds: 16-bit stereo has 4 bytes per frame, so 176400 bytes at 44100 Hz
    // last 1 second.
    return len / frameBytes / audioFormat.freq;
}

int toMixLevel(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlMixer::SdlMixer() : SdlMixer(Options{}) {}

SdlMixer::SdlMixer(Options options)
    : _options(options), _id(nextMixerId++), _channels(new Channel[std::max(1, options.channels)]) {
    // The same minimum as the array's size above, because every loop and range check over
    // `_channels` uses this value.
    _options.channels = std::max(1, options.channels);
    if (!_options.silent) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            Mix_Init(MIX_INIT_OGG);
            // One channel: every sound and tune of the game is mono and nothing is panned, and a sound is
            // decoded into the device's format, so a stereo device would keep every sound at twice the
            // memory for the same samples (SDL spreads the channel over the speakers).
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0) {
                _open = true;
            } else {
                SDL_Log("[SdlMixer] no audio device (%s): running silent", Mix_GetError());
                // Undoes both initialisations here, since the destructor cleans up only when
                // `_open` is set.
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        } else {
            SDL_Log("[SdlMixer] no audio (%s): running silent", SDL_GetError());
        }
    }
    if (_open) {
        Uint16 format = AUDIO_S16SYS;
        int chans = 1;
        // Takes the rate and frame size from the opened device, because decoded chunks are in its
        // format; lengths and start offsets are computed from these two values. 16-bit mono gives
        // 2 bytes per frame.
        Mix_QuerySpec(&_rate, &format, &chans);
        _frameBytes = std::max(1, SDL_AUDIO_BITSIZE(format) / 8 * chans);
        Mix_AllocateChannels(_options.channels);
    }
    // Set before the callback is registered, so the first end notice already finds its mixer.
    liveMixer = this;
    if (_open) Mix_ChannelFinished(&SdlMixer::onChannelFinished);
}

SdlMixer::~SdlMixer() {
    // Cleared first, so notices still waiting in the main queue find no mixer and do nothing.
    liveMixer = nullptr;
    if (_open) {
        Mix_ChannelFinished(nullptr);
        // Playback must stop before the chunks and music it reads from are freed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& s : _sounds) {
            // Offset chunks share the sound's samples: free them before the owner.
            for (auto& [ms, c] : s->fromOffset) Mix_FreeChunk(c);
            Mix_FreeChunk(s->chunk);
        }
        for (auto& m : _musics) Mix_FreeMusic(m->music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixer::prepare(const std::string& name) {
    try {
        loadSound(name);
    } catch (const std::runtime_error&) {
        // Reported again, by name, when it is played.
    }
}

// The name is entered only after a successful load, so a failed one leaves nothing behind and the
// next call tries again. prepare relies on this to leave the error to a later load.
SoundId SdlMixer::loadSound(const std::string& name) {
    if (auto it = _soundByName.find(name); it != _soundByName.end()) return it->second;
    bool isOgg = false;
    std::vector<std::uint8_t> bytes = readAsset(name, isOgg);
    auto sound = std::make_unique<Sound>();
    sound->name = name;
    if (_open) {
        // Decodes the whole file into the chunk's own memory, so `bytes` may go when this method
        // returns.
        sound->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!sound->chunk)
            throw std::runtime_error("sound asset \"" + name + "\" cannot be decoded: " + Mix_GetError());
        sound->seconds = static_cast<double>(sound->chunk->alen) / _frameBytes / _rate;
    } else if (std::optional<double> s = wavSeconds(bytes)) {
        sound->seconds = *s;
    } else if (isOgg && bytes.size() > 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        sound->seconds = 1.0;  // not decodable without the mixer; a nominal length keeps timing sane
    } else {
        throw std::runtime_error("sound asset \"" + name + "\" cannot be decoded");
    }
    // The id is the position in `_sounds`, which only grows, so ids stay valid as long as the
    // mixer.
    const SoundId id{static_cast<int>(_sounds.size())};
    _sounds.push_back(std::move(sound));
    _soundByName[name] = id;
    return id;
}

MusicId SdlMixer::loadMusic(const std::string& name) {
    if (auto it = _musicByName.find(name); it != _musicByName.end()) return it->second;
    bool isOgg = false;
    auto music = std::make_unique<Music>();
    music->name = name;
    // Read straight into the Music object, because the stream keeps reading these bytes. The
    // object sits behind a unique_ptr, so they do not move when `_musics` grows.
    music->bytes = readAsset(name, isOgg);
    if (_open) {
        SDL_RWops* rw = SDL_RWFromConstMem(music->bytes.data(), static_cast<int>(music->bytes.size()));
        music->music = Mix_LoadMUS_RW(rw, 1);
        if (!music->music)
            throw std::runtime_error("music asset \"" + name + "\" cannot be decoded: " + Mix_GetError());
    } else if (!isOgg && !wavSeconds(music->bytes)) {
        // Without a device only WAV data is test-decoded; an .ogg is accepted as it is.
        throw std::runtime_error("music asset \"" + name + "\" cannot be decoded");
    }
    const MusicId id{static_cast<int>(_musics.size())};
    _musics.push_back(std::move(music));
    _musicByName[name] = id;
    return id;
}

double SdlMixer::length(SoundId sound) const {
    if (sound.index < 0 || sound.index >= static_cast<int>(_sounds.size())) return 0;
    return _sounds[sound.index]->seconds;
}

// Answers a chunk that starts `startMs` into the sound, made once per distinct offset and kept
// until the mixer is destroyed. Needs a decoded chunk, so it is used only with an open device.
Mix_Chunk* SdlMixer::chunkFrom(Sound& sound, int startMs) {
    if (startMs <= 0) return sound.chunk;
    if (auto it = sound.fromOffset.find(startMs); it != sound.fromOffset.end()) return it->second;
    const Uint32 frame = static_cast<Uint32>(_frameBytes);
    const Uint32 lastFrame = sound.chunk->alen >= frame ? sound.chunk->alen - frame : 0;
    // Divides down to whole frames before multiplying by the frame size, so the offset never
    // splits a sample: at 44100 Hz and 2 bytes, 1 ms is 44 frames, or byte 88. The 64-bit product
    // matters, as 100000 ms times 44100 no longer fits 32 bits.
    const Uint64 wanted = static_cast<Uint64>(startMs) * static_cast<Uint64>(_rate) / 1000 * frame;
    const Uint32 offset = static_cast<Uint32>(std::min<Uint64>(wanted, lastFrame));
    // Copies nothing: the new chunk points into the sound's samples and must not outlive them.
    Mix_Chunk* c = Mix_QuickLoad_RAW(sound.chunk->abuf + offset, sound.chunk->alen - offset);
    if (!c) return sound.chunk;
    sound.fromOffset[startMs] = c;
    return c;
}

int SdlMixer::freeChannel() const {
    for (int i = 0; i < _options.channels; ++i) {
        if (_channels[i].busy.load()) continue;
        // Starting on a channel that SDL_mixer still plays would end the old sound first, and its
        // callback would then read the new play's generation.
        if (_open && Mix_Playing(i)) continue;
        return i;
    }
    return -1;
}

std::optional<ChannelHandle> SdlMixer::play(SoundId id, int loops, int startMs) {
    if (id.index < 0 || id.index >= static_cast<int>(_sounds.size())) return std::nullopt;
    Sound& sound = *_sounds[id.index];
    const int ch = freeChannel();
    if (ch < 0) return std::nullopt;
    Channel& c = _channels[ch];
    const std::uint32_t generation = c.generation.load() + 1;
    // Generation and `busy` are stored before the play starts, because a very short sound can end
    // on the audio thread before Mix_PlayChannel returns. Setting `busy` afterwards would leave
    // the channel taken for good.
    c.generation.store(generation);
    c.busy.store(true);
    if (_open) {
        if (Mix_PlayChannel(ch, chunkFrom(sound, startMs), loops < 0 ? -1 : loops) < 0) {
            c.busy.store(false);
            return std::nullopt;
        }
    } else {
        // The same rule as the offset chunk: at least the last sample frame plays.
        const double once = std::max(sound.seconds - startMs / 1000.0, 1.0 / _rate);
        // `loops` counts repeats, so a 2 s sound started at 500 ms with 2 loops lasts 1.5 * 3 =
        // 4.5 s.
        c.remaining = loops < 0 ? -1.0 : once * (loops + 1);
    }
    notifyPlayed(sound.name);
    return ChannelHandle{ch, generation};
}

void SdlMixer::stop(ChannelHandle handle) {
    // A stale handle stops here; otherwise it would halt a later sound on the same channel.
    if (!isPlaying(handle)) return;
    if (_open) {
        Mix_HaltChannel(handle.channel);  // its end notice comes through onChannelFinished
    } else {
        postFinished(handle.channel);
    }
}

bool SdlMixer::isPlaying(ChannelHandle handle) const {
    if (handle.channel < 0 || handle.channel >= _options.channels) return false;
    const Channel& c = _channels[handle.channel];
    return c.generation.load() == handle.generation && c.busy.load();
}

void SdlMixer::stopAll() {
    if (_open) {
        // Runs the end callback for each active channel, so the notices are posted just as the
        // silent loop below does it.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        return;
    }
    for (int i = 0; i < _options.channels; ++i)
        if (_channels[i].busy.load()) postFinished(i);
}

void SdlMixer::playMusic(MusicId id, int loops) {
    if (id.index < 0 || id.index >= static_cast<int>(_musics.size())) return;
    const Music& m = *_musics[id.index];
    // Mix_PlayMusic counts plays, not repeats (1 and 0 both play once).
    if (_open) Mix_PlayMusic(m.music, loops < 0 ? -1 : loops + 1);
    notifyPlayed(m.name);
}

void SdlMixer::stopMusic() {
    if (_open) Mix_HaltMusic();
}

void SdlMixer::setMusicVolume(float volume) {
    if (_open) Mix_VolumeMusic(toMixLevel(volume));
}

void SdlMixer::setEffectsVolume(float volume) {
    if (_open) Mix_MasterVolume(toMixLevel(volume));
}

void SdlMixer::pauseAll() {
    // The flag matters to silent mode, where it makes update hold the countdowns.
    _paused = true;
    if (_open) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void SdlMixer::resumeAll() {
    _paused = false;
    if (_open) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SdlMixer::update(double elapsedSeconds) {
    // With a device, SDL_mixer ends the sounds itself; the countdown is for silent mode only.
    if (_open || _paused) return;
    for (int i = 0; i < _options.channels; ++i) {
        Channel& c = _channels[i];
        if (!c.busy.load() || c.remaining < 0) continue;
        c.remaining -= elapsedSeconds;
        // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1e-16, which
        // would otherwise hold the sound for one more frame.
        if (c.remaining <= 1e-9) postFinished(i);
    }
}

void SdlMixer::onChannelFinished(int channel) {
    if (SdlMixer* m = liveMixer.load()) m->postFinished(channel);
}

// The shared end of every play, reached from the audio thread, from a halt or from the silent
// paths. It frees the channel at once but leaves the handler to the main queue.
void SdlMixer::postFinished(int channel) {
    if (channel < 0 || channel >= _options.channels) return;
    Channel& c = _channels[channel];
    const ChannelHandle handle{channel, c.generation.load()};
    c.busy.store(false);  // after reading the generation: the main thread may reuse the channel now
    const std::uint64_t id = _id;
    // Captures the id and handle by value instead of `this`, since the mixer may be gone by the
    // time the notice runs.
    MainQueue::shared().post([id, handle] {
        SdlMixer* m = liveMixer.load();
        if (m && m->_id == id) m->notifyFinished(handle);
    });
}

}  // namespace eng
