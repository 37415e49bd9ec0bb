// The cook's voice: cute vocal blips by formant synthesis (a buzzing source through vowel resonances).
#include <cmath>
#include <vector>

#include "tools/sfxgen/Filters.h"
#include "tools/sfxgen/Recipe.h"

namespace sfx {

namespace {

struct Syllable {
    double start;   // seconds into the sound
    double length;  // voiced part, seconds
    double f0, f1;  // pitch at start and end, Hz
    Vowel from, to;
    double breath = 0.0;  // leading "h" in seconds
    double wobble = 0.0;  // depth of a sobbing vibrato, 0..1
};

Buffer speak(Rng& rng, const std::vector<Syllable>& syllables) {
    Buffer out;
    for (const Syllable& s : syllables) {
        const double release = 0.04;
        Buffer part(frames(s.breath + s.length + release));
        Osc glottis, vib;
        OnePole tilt(2200);
        FormantBank tract;
        Biquad aspiration(Biquad::Type::BandPass, 2500, 0.8);
        for (size_t i = 0; i < part.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            const double tv = t - s.breath;  // time into the voiced part
            const double u = std::clamp(tv / s.length, 0.0, 1.0);
            const double f = (s.f0 + (s.f1 - s.f0) * u) *
                             (1.0 + (0.012 + 0.08 * s.wobble) * vib.sine(s.wobble > 0 ? 7.0 : 5.5));
            const Vowel v = mixVowel(s.from, s.to, u);
            float sample = 0.0f;
            if (tv >= 0) {
                const float source = tilt.lowPass(glottis.saw(f)) + 0.04f * rng.noise();
                sample = tract.process(source, v) * adsr(tv, 0.012, 0.05, 0.85, release, s.length) * 3.0f;
            } else {
                tract.process(0.0f, v);
            }
            // The "h": breathy noise that fades into the vowel.
            if (s.breath > 0 && t < s.breath + 0.02)
                sample += aspiration.process(rng.noise()) * hann(t, (s.breath + 0.02) * 1.0) * 0.6f;
            part[i] = sample;
        }
        mixInto(out, part, frames(s.start), 1.0f);
    }
    return out;
}

// "Yum!": a rising "ya" closing on a hummed "m".
Buffer yum(Rng& rng) {
    return speak(rng, {{0.0, 0.16, 430, 560, vowelI(), vowelA()}, {0.15, 0.2, 560, 440, vowelA(), vowelM()}});
}

// "Mmm~ ma!": a delighted hum that opens into a bright "ma".
Buffer mmmMa(Rng& rng) {
    return speak(rng,
                 {{0.0, 0.34, 400, 520, vowelM(), vowelM()}, {0.36, 0.16, 560, 470, vowelM(), vowelA()}});
}

// "Nyam nyam": two chewing syllables.
Buffer nyamNyam(Rng& rng) {
    return speak(rng, {{0.0, 0.15, 470, 520, vowelI(), vowelA()},
                       {0.14, 0.06, 520, 480, vowelA(), vowelM()},
                       {0.26, 0.15, 520, 580, vowelI(), vowelA()},
                       {0.40, 0.08, 580, 500, vowelA(), vowelM()}});
}

// "He-he-he-ha!": a giggle of short breathy syllables falling in pitch, a bright "ha" at the end.
Buffer laugh(Rng& rng) {
    std::vector<Syllable> s;
    for (int k = 0; k < 4; ++k) {
        const double f = 660 - 40 * k;
        s.push_back({0.13 * k, 0.07, f, f * 0.93, vowelE(), vowelE(), 0.025});
    }
    s.push_back({0.54, 0.22, 620, 520, vowelA(), vowelA(), 0.03});
    return speak(rng, s);
}

// "U-waaang": a cartoon cry with a sobbing vibrato.
Buffer cry(Rng& rng) {
    return speak(rng, {{0.0, 0.18, 420, 520, vowelU(), vowelA(), 0.0, 0.2},
                       {0.18, 0.75, 540, 380, vowelA(), vowelO(), 0.0, 1.0}});
}

}  // namespace

void addVoices(Bank& bank) {
    bank.push_back({"SOUND_YOPPA_EAT0", Kind::Effect, yum});
    bank.push_back({"SOUND_YOPPA_EAT1", Kind::Effect, mmmMa});
    bank.push_back({"SOUND_YOPPA_EAT2", Kind::Effect, nyamNyam});
    bank.push_back({"csound6", Kind::Effect, laugh});
    bank.push_back({"csound7", Kind::Effect, cry});
}

}  // namespace sfx
