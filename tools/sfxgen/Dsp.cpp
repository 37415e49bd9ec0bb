// Oscillators, noise, envelopes and buffer helpers of the synthesiser.
#include "tools/sfxgen/Dsp.h"

#include <algorithm>

namespace sfx {

// Supplies the parts a sound is built from: repeatable random numbers, oscillators, envelopes and
// operations on sample buffers. Each Osc call returns one sample and moves the shared phase on, so
// an oscillator is called once per sample; the envelopes keep no state and depend on the time
// passed in. The generator mixes its state by shifts and xors and multiplies only the returned
// value; a state of zero would stay zero forever.
std::uint64_t Rng::next() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return _state * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result is
// at least 0 and below 1.
double Rng::uniform() {
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

// The same name gives the same seed on every run. The cast to unsigned char keeps bytes above 127,
// as in UTF-8, from depending on the sign of char.
std::uint64_t seedFor(const char* name) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char* p = name; *p; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}

// Returns the phase from before the step, so a sound's first sample uses the starting phase.
// Subtracting the floor wraps steps of any size and sign.
double Osc::advance(double hz) {
    double p = _phase;
    _phase += hz / RATE;
    _phase -= std::floor(_phase);
    return p;
}

float Osc::sine(double hz) {
    return static_cast<float>(std::sin(TWO_PI * advance(hz)));
}

float Osc::triangle(double hz) {
    double p = advance(hz);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

namespace {
// Correction around a discontinuity at phase 0, dt = phase step per sample.
double polyBlep(double p, double dt) {
    // Just after the jump the correction climbs from -1 to 0; just before it, the branch below
    // climbs from 0 towards 1.
    if (p < dt) {
        p /= dt;
        return p + p - p * p - 1.0;
    }
    if (p > 1.0 - dt) {
        p = (p - 1.0) / dt;
        return p * p + p + p + 1.0;
    }
    return 0.0;
}
}  // namespace

float Osc::saw(double hz) {
    // The cap of 0.5 keeps the two correction zones from overlapping at very high pitches.
    double dt = std::min(0.5, hz / RATE);
    double p = advance(hz);
    return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, dt));
}

float Osc::square(double hz) {
    double dt = std::min(0.5, hz / RATE);
    double p = advance(hz);
    // The wave rises at phase 0 and falls at 0.5, hence one correction added and one subtracted,
    // the latter with the phase moved by half a turn.
    double v = p < 0.5 ? 1.0 : -1.0;
    v += polyBlep(p, dt);
    double q = p + 0.5;
    q -= std::floor(q);
    v -= polyBlep(q, dt);
    return static_cast<float>(v);
}

float PinkNoise::next(Rng& rng) {
    float w = rng.noise();
    _b0 = 0.99765f * _b0 + w * 0.0990460f;
    _b1 = 0.96300f * _b1 + w * 0.2965164f;
    _b2 = 0.57000f * _b2 + w * 1.0526913f;
    return (_b0 + _b1 + _b2 + w * 0.1848f) * 0.25f;
}

float expDecay(double t, double tau) {
    return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}

float attackDecay(double t, double attack, double tau) {
    if (t < 0) return 0.0f;
    // With an attack of 0 this branch is never taken, so nothing is divided by zero.
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

float adsr(double t, double a, double d, double s, double r, double gateLen) {
    auto held = [&](double u) {
        if (u < a) return u / a;
        if (u < a + d) return 1.0 - (1.0 - s) * (u - a) / d;
        return s;
    };
    if (t < 0) return 0.0f;
    if (t < gateLen) return static_cast<float>(held(t));
    // Release starts from the level reached, even mid-attack: with a = 0.1 and gateLen = 0.05 it
    // falls from 0.5, without a jump.
    double level = held(gateLen);
    double u = t - gateLen;
    return u >= r ? 0.0f : static_cast<float>(level * (1.0 - u / r));
}

float hann(double t, double len) {
    if (t < 0 || t > len) return 0.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(TWO_PI * t / len));
}

void mixInto(Buffer& dst, const Buffer& src, int offset, float gain) {
    if (offset < 0) offset = 0;
    if (dst.size() < src.size() + static_cast<size_t>(offset)) dst.resize(src.size() + offset, 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void mixWrapped(Buffer& dst, const Buffer& src, int offset, float gain) {
    const size_t n = dst.size();
    if (n == 0) return;
    // The remainder of a negative offset is negative, so n is added first: offset -30 with n = 100
    // starts at 70.
    size_t at =
        static_cast<size_t>(((offset % static_cast<int>(n)) + static_cast<int>(n)) % static_cast<int>(n));
    for (size_t i = 0; i < src.size(); ++i) {
        dst[at] += src[i] * gain;
        if (++at == n) at = 0;
    }
}

void scale(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

void fadeIn(Buffer& b, double seconds) {
    const size_t n = std::min(b.size(), static_cast<size_t>(frames(seconds)));
    for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void fadeOut(Buffer& b, double seconds) {
    const size_t n = std::min(b.size(), static_cast<size_t>(frames(seconds)));
    // Counts from the end, so the very last sample becomes exactly 0.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

float peakOf(const Buffer& b) {
    float p = 0.0f;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

double rmsOf(const Buffer& b) {
    if (b.empty()) return 0.0;
    double sum = 0.0;
    for (float s : b) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(b.size()));
}

void trimTail(Buffer& b, float floor, double minSeconds) {
    // The limit is relative to the peak. In a silent buffer it is 0, no sample lies below it, and
    // the length stays.
    const float limit = floor * peakOf(b);
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < limit) --end;
    // Leaves 10 ms after the last loud sample and at least minSeconds; the check below means the
    // buffer is never lengthened.
    end = std::max(end + static_cast<size_t>(frames(0.01)), static_cast<size_t>(frames(minSeconds)));
    if (end < b.size()) b.resize(end);
}

}  // namespace sfx
