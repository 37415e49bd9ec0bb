// Mastering of the generated sounds: common loudness, peak ceilings and edges.
#pragma once
#include "tools/sfxgen/Dsp.h"

namespace sfx {

constexpr double EFFECT_PEAK_DB = -3.0;  // effects' ceiling
constexpr double MUSIC_PEAK_DB = -6.0;   // musics sit under the effects
constexpr double EFFECT_RMS_DB = -17.0;  // common loudness target of the effects

// One-shot: trims the silent tail, levels to the target RMS (limiting the peaks to the ceiling),
// and adds the 0.5 ms fade in and 5 ms fade out that keep the edges click-free.
void finishOneShot(Buffer& b, double targetRmsDb, double maxSeconds);
// Looping effect: a periodic buffer; gain only, so the loop point stays seamless.
void finishLoop(Buffer& b, double targetRmsDb);
// Music: periodic; gain only, to the music ceiling.
void finishMusic(Buffer& b);

}  // namespace sfx
