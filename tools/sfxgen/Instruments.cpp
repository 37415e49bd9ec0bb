// Struck, plucked, blown and noisy voices shared by the recipes.
#include "tools/sfxgen/Instruments.h"

#include <cmath>

#include "tools/sfxgen/Filters.h"

namespace sfx {

// Sums sine partials that each have their own decay. brightness scales only the upper three, so at
// 0 the fundamental and the 2.0 partial remain.
Buffer bell(double hz, double seconds, double brightness) {
    struct Partial {
        double ratio, amp, decay;
    };
    const Partial partials[] = {{1.0, 1.0, 1.0},
                                {2.0, 0.55, 0.6},
                                {2.76, 0.4 * brightness, 0.4},
                                {5.4, 0.25 * brightness, 0.2},
                                {8.93, 0.12 * brightness, 0.1}};
    Buffer out(frames(seconds));
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        // Partials above 19845 Hz are dropped because they would come close to or pass half the
        // sample rate and fold back as false tones. The 8.93 partial goes once hz exceeds about
        // 2222.
        if (f > RATE * 0.45) continue;
        // Decay follows the requested length: a one-second bell has a time constant of 0.35 s for
        // the fundamental and 0.035 s for the top partial.
        const double tau = seconds * 0.35 * p.decay;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            out[i] += static_cast<float>(p.amp * std::sin(TWO_PI * f * t) * attackDecay(t, 0.001, tau));
        }
    }
    return out;
}

// The decay times are fixed, so seconds sets where the note is cut and not how fast it dies.
Buffer marimba(Rng& rng, double hz, double seconds) {
    Buffer out(frames(seconds));
    Biquad thump(Biquad::Type::BandPass, hz * 2.0, 1.5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        double v = std::sin(TWO_PI * hz * t) * attackDecay(t, 0.002, 0.35);
        v += 0.35 * std::sin(TWO_PI * hz * 3.93 * t) * attackDecay(t, 0.001, 0.05);
        if (hz * 9.9 < RATE * 0.45) v += 0.12 * std::sin(TWO_PI * hz * 9.9 * t) * expDecay(t, 0.012);
        // Noise is drawn for every sample, even after the thump has faded. Changing seconds
        // therefore shifts what later sounds get from the same rng.
        v += 0.5 * thump.process(rng.noise()) * expDecay(t, 0.004);
        out[i] = static_cast<float>(v);
    }
    return out;
}

Buffer blip(double f0, double f1, double seconds, Wave wave, double tau) {
    Buffer out(frames(seconds));
    Osc osc;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The glide ends at 80% of the length and f1 is held after it: a 0.09 s blip arrives at
        // 0.072 s. Both frequencies must be positive, as expGlide works on their ratio.
        const double f = expGlide(t, f0, f1, seconds * 0.8);
        float v = 0;
        switch (wave) {
            case Wave::Sine:
                v = osc.sine(f);
                break;
            case Wave::Triangle:
                v = osc.triangle(f);
                break;
            case Wave::Square:
                v = 0.6f * osc.square(f);
                break;
            case Wave::Saw:
                v = 0.6f * osc.saw(f);
                break;
        }
        out[i] = v * attackDecay(t, 0.003, tau);
    }
    return out;
}

// Glide and decay both scale with seconds, so a short bubble is a compressed copy of a long one.
// For 0.1 s the pitch arrives at 60 ms and the time constant is 30 ms.
Buffer bubble(double f0, double f1, double seconds) {
    Buffer out(frames(seconds));
    Osc osc;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = expGlide(t, f0, f1, seconds * 0.6);
        out[i] = osc.sine(f) * attackDecay(t, 0.002, seconds * 0.3);
    }
    return out;
}

Buffer knock(Rng& rng, double hz, double seconds, double noise) {
    Buffer out(frames(seconds));
    Biquad body(Biquad::Type::BandPass, hz * 2.3, 4.0);
    Biquad body2(Biquad::Type::BandPass, hz * 5.1, 6.0);
    Osc osc;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The strike starts a quarter sharp and settles within 20 ms: 375 Hz down to 300 Hz for a
        // 300 Hz knock.
        const double f = expGlide(t, hz * 1.25, hz, 0.02);
        // One noise sample feeds both resonators and the raw click, so the layers belong to the
        // same strike. With noise at 0 only the sine is heard, but rng still advances.
        const float n = rng.noise();
        double v = osc.sine(f) * attackDecay(t, 0.0008, 0.03);
        v += noise * (body.process(n) * 2.5 + body2.process(n) * 1.5) * expDecay(t, 0.012);
        v += noise * 0.6 * n * expDecay(t, 0.0015);
        out[i] = static_cast<float>(v);
    }
    return out;
}

Buffer noiseBurst(Rng& rng, double seconds, double hpHz, double lpHz, double attack, double tau) {
    Buffer out(frames(seconds));
    // hpHz should lie below lpHz, or the two filters leave little between them. A Q of 0.707 keeps
    // either edge free of a resonant bump.
    Biquad hp(Biquad::Type::HighPass, hpHz, 0.707), lp(Biquad::Type::LowPass, lpHz, 0.707);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        out[i] = lp.process(hp.process(rng.noise())) * attackDecay(t, attack, tau);
    }
    return out;
}

Buffer clap(Rng& rng, double hz) {
    Buffer out(frames(0.16));
    Biquad band(Biquad::Type::BandPass, hz, 1.6);
    const double hits[] = {0.0, 0.009, 0.017};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        double env = 0;
        // The gate is needed because expDecay grows for negative time: at t = 0 the hit at 17 ms
        // would contribute about 129 instead of 0.
        for (double h : hits) env += expDecay(t - h, 0.0035) * (t >= h ? 1.0 : 0.0);
        // After the three quick hits, a quieter and ten times slower tail starts at 25 ms and
        // stands in for the room.
        env += 0.6 * expDecay(t - 0.025, 0.035) * (t >= 0.025 ? 1.0 : 0.0);
        out[i] = static_cast<float>(band.process(rng.noise()) * env * 2.5);
    }
    return out;
}

Buffer kick(double seconds) {
    Buffer out(frames(seconds));
    Osc osc;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The fast drop from 150 to 50 Hz makes the beat; after 70 ms the pitch stays at 50 Hz
        // while the level fades.
        const double f = expGlide(t, 150.0, 50.0, 0.07);
        out[i] = osc.sine(f) * attackDecay(t, 0.001, 0.09);
    }
    return out;
}

Buffer snare(Rng& rng, double seconds) {
    Buffer out(frames(seconds));
    Biquad band(Biquad::Type::BandPass, 2500.0, 0.8);
    Osc osc;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double tone = osc.sine(expGlide(t, 240.0, 180.0, 0.03)) * expDecay(t, 0.03);
        // The noise outlasts the drum tone, with a time constant of 50 ms against 30 ms, so the
        // rattle is what remains at the end.
        out[i] = static_cast<float>(0.5 * tone + 0.8 * band.process(rng.noise()) * expDecay(t, 0.05));
    }
    return out;
}

Buffer shaker(Rng& rng, double seconds) {
    Buffer out(frames(seconds));
    Biquad hp(Biquad::Type::HighPass, 6000.0, 0.707);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        out[i] = hp.process(rng.noise()) * attackDecay(t, 0.006, 0.015);
    }
    return out;
}

Buffer brass(double hz, double seconds, double brightness) {
    const double release = 0.08;
    // seconds is how long the note is held, and the release is added after it. A 1 s note returns
    // 1.08 s, so notes placed back to back overlap by 80 ms.
    Buffer out(frames(seconds + release));
    // The offset phase keeps the two saws from starting in step. With the 1.004 detune they then
    // beat slowly, about 1.8 times a second at 440 Hz.
    Osc a, b(0.3), vib;
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Vibrato fades in over the first quarter second, so the attack stays on pitch; its full
        // depth is 0.4% of hz.
        const double vibrato = 1.0 + 0.004 * vib.sine(5.5) * std::min(1.0, t / 0.25);
        const double f = hz * vibrato;
        const float env = adsr(t, 0.025, 0.12, 0.75, release, seconds);
        // The low pass opens with the breath: brighter on the attack, as a horn's lip buzz is.
        lp.set(Biquad::Type::LowPass, hz * (1.5 + 5.0 * brightness * env + 3.0 * expDecay(t, 0.05)), 0.9);
        out[i] = lp.process(0.5f * (a.saw(f) + b.saw(f * 1.004))) * env;
    }
    return out;
}

Buffer pizzicato(Rng& rng, double hz, double seconds) {
    Buffer s = pluck(rng, hz, seconds, 0.35);
    Biquad body(Biquad::Type::Peak, 280.0, 1.2, 6.0);
    Biquad lp(Biquad::Type::LowPass, 3000.0, 0.707);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // A pizzicato is stopped early by the finger: faster decay than a free string.
        s[i] = lp.process(body.process(s[i])) * expDecay(t, 0.18);
    }
    return s;
}

Buffer chimeRun(const std::vector<double>& midiNotes, double spacing, double ring, double brightness) {
    // No length is set here: the run relies on mixInto to extend the buffer as each bell is added.
    // An empty note list returns an empty buffer, and a ring longer than spacing makes the bells
    // overlap.
    Buffer out;
    for (size_t k = 0; k < midiNotes.size(); ++k)
        mixInto(out, bell(midiHz(midiNotes[k]), ring, brightness), frames(spacing * static_cast<double>(k)),
                0.6f);
    return out;
}

}  // namespace sfx
