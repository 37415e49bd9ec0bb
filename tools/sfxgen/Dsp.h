// The synthesiser's small DSP kit: sample buffers, a seeded noise source, oscillators and envelopes.
// Everything works on mono float buffers at RATE samples per second, nominal range -1..1.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

using Buffer = std::vector<float>;

inline int frames(double seconds) {
    return static_cast<int>(std::lround(seconds * RATE));
}
inline double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double dbGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// xorshift64*: fast, and identical on every machine, so the generated files never change.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }  // white, [-1, 1)
    bool chance(double p) { return uniform() < p; }

private:
    std::uint64_t _state;
};

// FNV-1a of a sound's name: each recipe gets its own seed, so adding a sound never changes another.
std::uint64_t seedFor(const char* name);

// Phase-accumulating oscillator; the frequency may change every sample (sweeps, vibrato).
class Osc {
public:
    explicit Osc(double phase = 0.0) : _phase(phase) {}
    float sine(double hz);
    float triangle(double hz);
    float saw(double hz);     // band-limited by PolyBLEP
    float square(double hz);  // band-limited by PolyBLEP
    double phase() const { return _phase; }

private:
    double advance(double hz);
    double _phase;  // in cycles, 0..1
};

// Pink-ish noise (Paul Kellett's economy filter) for softer beds than white noise.
class PinkNoise {
public:
    float next(Rng& rng);

private:
    float _b0 = 0, _b1 = 0, _b2 = 0;
};

// Envelopes, all taking time t in seconds since the note began.
float expDecay(double t, double tau);                    // 1 at t=0, e^(-t/tau)
float attackDecay(double t, double attack, double tau);  // linear rise, then exponential fall
float adsr(double t, double a, double d, double s, double r, double gateLen);
float hann(double t, double len);  // smooth bump 0..1..0 over len

// Linear glide between two values over [0, len], held after.
inline double glide(double t, double from, double to, double len) {
    return t >= len ? to : from + (to - from) * (t / len);
}
// Exponential glide (for pitch), from -> to over len.
inline double expGlide(double t, double from, double to, double len) {
    return t >= len ? to : from * std::pow(to / from, t / len);
}

// Buffer helpers.
void mixInto(Buffer& dst, const Buffer& src, int offset, float gain = 1.0f);
// Adds src at offset, wrapping past the end to the start: used for loops, so tails cross the seam.
void mixWrapped(Buffer& dst, const Buffer& src, int offset, float gain = 1.0f);
void scale(Buffer& b, float gain);
void fadeIn(Buffer& b, double seconds);
void fadeOut(Buffer& b, double seconds);
float peakOf(const Buffer& b);
double rmsOf(const Buffer& b);
// Cuts trailing samples below `floor` (linear), keeping at least minSeconds.
void trimTail(Buffer& b, float floor, double minSeconds);

}  // namespace sfx
