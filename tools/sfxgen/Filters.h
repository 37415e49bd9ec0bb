// Filters of the synthesiser: biquads, one-pole smoothers, a vowel formant bank, a small reverb and
// the plucked-string resonator. Frequencies in Hz; each filter keeps its own state, one sample at a time.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

// RBJ cookbook biquad; coefficients can be recomputed every sample for sweeps.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };
    Biquad() = default;
    Biquad(Type type, double hz, double q, double gainDb = 0.0) { set(type, hz, q, gainDb); }
    void set(Type type, double hz, double q, double gainDb = 0.0);
    float process(float x);

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

class OnePole {
public:
    explicit OnePole(double hz = 1000.0) { setCutoff(hz); }
    void setCutoff(double hz);
    float lowPass(float x);
    float highPass(float x) { return x - lowPass(x); }

private:
    double _a = 0, _y = 0;
};

// Vowel as three formants (Hz) with bandwidths; morphable for diphthongs.
struct Vowel {
    double f1, f2, f3;
    double b1 = 80, b2 = 100, b3 = 120;
};
Vowel vowelA();
Vowel vowelE();
Vowel vowelI();
Vowel vowelO();
Vowel vowelU();
Vowel vowelM();  // closed-lip hum
Vowel mixVowel(const Vowel& a, const Vowel& b, double t);

// Parallel resonators fed by a glottal source: a cartoon voice.
class FormantBank {
public:
    float process(float x, const Vowel& v);

private:
    std::array<Biquad, 3> _bands;
};

// Schroeder-style reverb: four damped combs in parallel into two allpasses. Mono in, mono out (wet).
class Reverb {
public:
    explicit Reverb(double roomSeconds = 0.9, double damp = 0.35);
    float process(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float feedback = 0, damp = 0, store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    std::array<Comb, 4> _combs;
    std::array<Allpass, 2> _allpasses;
};

// Runs a periodic input through a stateful process twice and keeps the second pass: the filter has then
// settled into its periodic steady state, so the result loops without a seam. `process` gets the
// sample and its index within the period.
Buffer steadyLoop(const Buffer& periodic, const std::function<float(float, size_t)>& process);

// Karplus-Strong plucked string: a bright pluck that decays like a pizzicato.
Buffer pluck(Rng& rng, double hz, double seconds, double brightness);

}  // namespace sfx
