// One entry of the sound bank: its asset name, how it is mastered, and the function that synthesises it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

enum class Kind {
    Effect,  // one-shot: fast start, 5 ms fade out, limited to the effects' ceiling
    Loop,    // effect played looping: periodic, no fades, so the seam is inaudible
    Jingle,  // the title sound: a one-shot longer than an effect
    Music,   // periodic, sits below the effects
};

struct Recipe {
    std::string name;
    Kind kind;
    std::function<Buffer(Rng&)> make;
    double trimDb = 0.0;  // loudness offset from the common target (quiet taps, soft beds)
};

using Bank = std::vector<Recipe>;

// Each family adds its recipes; see the .cpp of the same name.
void addKitchenTools(Bank& bank);
void addFoods(Bank& bank);
void addVoices(Bank& bank);
void addUi(Bank& bank);
void addMusic(Bank& bank);

}  // namespace sfx
