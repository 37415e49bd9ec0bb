// Biquads, smoothers, formants, reverb and the plucked string.
#include "tools/sfxgen/Filters.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// Rewrites the coefficients only and leaves the sample history alone, so a sweep can call this
// before each process() without restarting the filter. gainDb is read by Peak alone, and q must
// not be zero because alpha divides by it.
void Biquad::set(Type type, double hz, double q, double gainDb) {
    // The upper limit is 19845 Hz, below half of RATE. Past that half, sin(w) turns negative,
    // alpha with it, and the filter would become unstable.
    hz = std::clamp(hz, 10.0, RATE * 0.45);
    const double w = TWO_PI * hz / RATE;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::BandPass:  // constant 0 dB peak gain
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Peak: {
            // This is the square root of the linear gain, because it multiplies alpha above and
            // divides it below. At 6 dB it is about 1.41, giving a gain of about 2 at the centre.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
    }
    _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0, _a1 = a1 / a0, _a2 = a2 / a0;
}

float Biquad::process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // Shift the older slots first; storing x or y before that would lose the previous sample.
    _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
    return static_cast<float>(y);
}

void OnePole::setCutoff(double hz) {
    // The fraction of the gap closed per sample: 1000 Hz gives about 0.133.
    _a = 1.0 - std::exp(-TWO_PI * std::clamp(hz, 1.0, RATE * 0.45) / RATE);
}

float OnePole::lowPass(float x) {
    _y += _a * (x - _y);
    return static_cast<float>(_y);
}

Vowel vowelA() {
    return {800, 1200, 2800, 90, 110, 140};
}
Vowel vowelE() {
    return {500, 2000, 2900, 70, 110, 140};
}
Vowel vowelI() {
    return {320, 2600, 3300, 60, 120, 150};
}
Vowel vowelO() {
    return {500, 850, 2700, 80, 90, 130};
}
Vowel vowelU() {
    return {350, 700, 2600, 60, 80, 130};
}
Vowel vowelM() {
    return {280, 1100, 2500, 60, 200, 300};
}

// t = 0 gives a and t = 1 gives b. It is not clamped, so values outside that range extrapolate.
Vowel mixVowel(const Vowel& a, const Vowel& b, double t) {
    auto l = [t](double x, double y) { return x + (y - x) * t; };
    return {l(a.f1, b.f1), l(a.f2, b.f2), l(a.f3, b.f3), l(a.b1, b.b1), l(a.b2, b.b2), l(a.b3, b.b3)};
}

float FormantBank::process(float x, const Vowel& v) {
    // A child-sized vocal tract: formants raised by a fifth above the adult table.
    constexpr double SIZE = 1.35;
    const double f[3] = {v.f1 * SIZE, v.f2 * SIZE, v.f3 * SIZE};
    const double b[3] = {v.b1, v.b2, v.b3};
    const double g[3] = {1.0, 0.55, 0.25};
    double y = 0;
    for (int i = 0; i < 3; ++i) {
        // Q is centre over bandwidth: the first formant of vowelA gives 1080 / 90 = 12. Retuning
        // on each sample lets v morph mid-note while the bands keep ringing.
        _bands[i].set(Biquad::Type::BandPass, f[i], f[i] / b[i]);
        y += g[i] * _bands[i].process(x);
    }
    return static_cast<float>(y);
}

// roomSeconds must be positive, since a negative value would push the comb feedback above 1 and
// the echoes would grow.
Reverb::Reverb(double roomSeconds, double damp) {
    // Mutually prime delays (ms) keep the echoes from lining up.
    const double combMs[4] = {29.7, 37.1, 41.1, 43.7};
    const double allMs[2] = {5.0, 1.7};
    for (int i = 0; i < 4; ++i) {
        _combs[i].line.assign(static_cast<size_t>(combMs[i] * RATE / 1000.0), 0.0f);
        // Feedback for a 60 dB decay over roomSeconds.
        _combs[i].feedback = static_cast<float>(std::pow(10.0, -3.0 * combMs[i] / 1000.0 / roomSeconds));
        _combs[i].damp = static_cast<float>(damp);
    }
    for (int i = 0; i < 2; ++i)
        _allpasses[i].line.assign(static_cast<size_t>(allMs[i] * RATE / 1000.0), 0.0f);
}

float Reverb::process(float x) {
    float out = 0.0f;
    for (Comb& c : _combs) {
        // pos marks the oldest sample, so it is read before being overwritten. Only delayed sound
        // reaches out, which leaves the first 1309 samples silent.
        float y = c.line[c.pos];
        // Smoothing inside the loop makes high frequencies die faster than low ones on every trip.
        c.store = y * (1.0f - c.damp) + c.store * c.damp;
        c.line[c.pos] = x + c.store * c.feedback;
        if (++c.pos == c.line.size()) c.pos = 0;
        out += y;
    }
    out *= 0.25f;
    for (Allpass& a : _allpasses) {
        float b = a.line[a.pos];
        a.line[a.pos] = out + b * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        out = b - out * 0.5f;
    }
    return out;
}

Buffer steadyLoop(const Buffer& periodic, const std::function<float(float, size_t)>& process) {
    // The index restarts at 0 for the second pass, so any modulation driven by it must complete
    // whole turns per period.
    for (size_t i = 0; i < periodic.size(); ++i) process(periodic[i], i);
    Buffer out(periodic.size());
    for (size_t i = 0; i < periodic.size(); ++i) out[i] = process(periodic[i], i);
    return out;
}

Buffer pluck(Rng& rng, double hz, double seconds, double brightness) {
    const int period = std::max(2, static_cast<int>(std::lround(RATE / hz)));
    std::vector<float> line(period);
    // A pre-filtered noise burst: darker for a softer finger.
    OnePole tone(800.0 + 9000.0 * brightness);
    for (float& s : line) s = tone.lowPass(rng.noise());
    Buffer out(frames(seconds));
    size_t pos = 0;
    float prev = 0.0f;
    const float loss = 0.996f;
    for (float& s : out) {
        const float cur = line[pos];
        s = cur;
        // Averaging neighbours dulls the string a little on each trip round the line, and loss
        // drains the rest. Short lines make more trips per second, so high notes fade sooner.
        line[pos] = loss * 0.5f * (cur + prev);
        prev = cur;
        if (++pos == line.size()) pos = 0;
    }
    return out;
}

}  // namespace sfx
