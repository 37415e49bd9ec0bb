// 16-bit PCM WAV files: writing the bank, reading it back for the checks.
#pragma once
#include <optional>
#include <string>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

// Mono, RATE Hz, 16 bit. Samples are rounded and kept inside +-32766 (never at full scale).
bool writeWav(const std::string& path, const Buffer& samples);

struct WavData {
    int rate = 0;
    int channels = 0;
    Buffer samples;  // first channel, -1..1
};
// Reads 16-bit PCM WAV; nullopt when the file is missing or not that format.
std::optional<WavData> readWav(const std::string& path);

}  // namespace sfx
