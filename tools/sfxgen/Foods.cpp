// Sounds of the food itself: pops and bubbles, pouring, oil sizzling and frying, egg, powder, bites.
#include <cmath>

#include "tools/sfxgen/Filters.h"
#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Recipe.h"

namespace sfx {

namespace {

// "ppok": a round bubbly pop with a tiny click on its front.
Buffer ppok(Rng& rng, double f0, double f1, double seconds) {
    Buffer out = bubble(f0, f1, seconds);
    mixInto(out, noiseBurst(rng, 0.006, 1000, 6000, 0.0002, 0.001), 0, 0.35f);
    return out;
}

// "ppong": a springy low pop that wobbles as it settles.
Buffer ppong() {
    Buffer out(frames(0.32));
    Osc osc, tri;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f =
            expGlide(t, 130, 230, 0.04) * (1.0 + 0.06 * std::sin(TWO_PI * 11 * t) * expDecay(t, 0.1));
        out[i] = (osc.sine(f) + 0.25f * tri.triangle(f * 2)) * attackDecay(t, 0.002, 0.09);
    }
    return out;
}

// "booook": a long comic slide down, hollow like blowing over a bottle.
Buffer booook(Rng& rng) {
    Buffer out(frames(0.45));
    Osc osc;
    Biquad lp(Biquad::Type::LowPass, 900, 2.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = expGlide(t, 330, 120, 0.42);
        const float breath = 0.08f * rng.noise();
        out[i] = lp.process(osc.triangle(f) + breath) * attackDecay(t, 0.006, 0.16);
    }
    return out;
}

// "doo dook": two hollow wooden notes, the second higher and shorter.
Buffer dooDook(Rng& rng) {
    Buffer out = marimba(rng, midiHz(67), 0.3);
    mixInto(out, knock(rng, 300, 0.08, 0.3), 0, 0.3f);
    mixInto(out, marimba(rng, midiHz(72), 0.22), frames(0.16), 1.0f);
    mixInto(out, knock(rng, 420, 0.06, 0.3), frames(0.16), 0.3f);
    return out;
}

// Pouring: a flowing bed of noise whose band wanders, full of gurgling bubbles.
Buffer waterPour(Rng& rng) {
    const double len = 1.3;
    Buffer out(frames(len));
    Biquad band;
    OnePole wander(3.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double centre = 700 + 500 * std::tanh(4.0 * wander.lowPass(rng.noise() * 6.0f));
        band.set(Biquad::Type::BandPass, centre, 1.0);
        const float env = std::min(1.0f, static_cast<float>(t / 0.02)) *
                          (t > len - 0.3 ? static_cast<float>((len - t) / 0.3) : 1.0f);
        out[i] = band.process(rng.noise()) * env * 0.9f;
    }
    for (int k = 0; k < 55; ++k) {
        const double at = rng.range(0.0, len - 0.35);
        const double f0 = rng.range(350, 1300);
        mixInto(out, bubble(f0, f0 * rng.range(1.4, 2.2), rng.range(0.02, 0.06)), frames(at),
                static_cast<float>(rng.range(0.25, 0.6)));
    }
    mixInto(out, bubble(400, 900, 0.04), 0, 0.6f);  // the first glug, at once
    return out;
}

// Something dipped into liquid: a splash and a few bubbles rising after.
Buffer waterIn(Rng& rng) {
    Buffer out = noiseBurst(rng, 0.2, 300, 3500, 0.001, 0.05);
    mixInto(out, bubble(260, 520, 0.08), 0, 0.8f);
    for (int k = 0; k < 4; ++k) {
        const double f0 = rng.range(500, 1100);
        mixInto(out, bubble(f0, f0 * 1.8, 0.04), frames(0.08 + 0.07 * k + 0.02 * rng.uniform()), 0.5f);
    }
    return out;
}

// A looped bed of frying: steady hiss whose level drifts, with crackles placed around the circle.
Buffer fryLoop(Rng& rng, double seconds, double crackleRate, double hissLevel, double bubbleRate) {
    const int n = frames(seconds);
    Buffer raw(n), drift(n);
    for (int i = 0; i < n; ++i) raw[i] = rng.noise();
    for (int i = 0; i < n; ++i) drift[i] = rng.noise();
    Biquad hp(Biquad::Type::HighPass, 3000, 0.707), lp(Biquad::Type::LowPass, 11000, 0.707);
    Buffer hiss = steadyLoop(raw, [&](float x, size_t) { return lp.process(hp.process(x)); });
    OnePole slow(4.0);
    Buffer level = steadyLoop(drift, [&](float x, size_t) { return slow.lowPass(x); });
    const float levelPeak = std::max(1e-6f, peakOf(level));
    Buffer out(n);
    for (int i = 0; i < n; ++i)
        out[i] = hiss[i] * static_cast<float>(hissLevel) * (0.7f + 0.3f * level[i] / levelPeak);
    const int crackles = static_cast<int>(crackleRate * seconds);
    for (int k = 0; k < crackles; ++k) {
        const double a = rng.uniform();
        Buffer c = noiseBurst(rng, 0.008, 2500, 12000, 0.0001, rng.range(0.0004, 0.0015));
        mixWrapped(out, c, static_cast<int>(rng.uniform() * n), static_cast<float>(0.2 + 1.3 * a * a * a));
    }
    const int bubbles = static_cast<int>(bubbleRate * seconds);
    for (int k = 0; k < bubbles; ++k) {
        const double f0 = rng.range(180, 420);
        mixWrapped(out, bubble(f0, f0 * 1.6, rng.range(0.03, 0.06)), static_cast<int>(rng.uniform() * n),
                   0.35f);
    }
    return out;
}

// Stir-frying: the fry bed with a spatula scraping the pot twice per loop.
Buffer stirFryLoop(Rng& rng) {
    Buffer out = fryLoop(rng, 1.4, 260, 0.35, 6);
    const int n = static_cast<int>(out.size());
    for (int k = 0; k < 2; ++k) {
        Buffer scrape(frames(0.3));
        Biquad band;
        for (size_t i = 0; i < scrape.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            band.set(Biquad::Type::BandPass, expGlide(t, 900, 1600, 0.3), 4.0);
            scrape[i] = band.process(rng.noise()) * hann(t, 0.3) * 2.0f;
        }
        mixWrapped(out, scrape, n / 2 * k + frames(0.1), 0.5f);
    }
    return out;
}

// A hot splash of sizzle that dies down: something going into hot oil.
Buffer oilBurst(Rng& rng) {
    Buffer bed = fryLoop(rng, 1.2, 600, 0.6, 4);
    for (size_t i = 0; i < bed.size(); ++i) bed[i] *= attackDecay(static_cast<double>(i) / RATE, 0.01, 0.35);
    return bed;
}

// Egg on the bowl's rim: a sharp shell crack with crunchy fragments, then the egg plops out.
Buffer eggBreak(Rng& rng) {
    Buffer out = knock(rng, 900, 0.06, 1.0);
    mixInto(out, noiseBurst(rng, 0.03, 2500, 10000, 0.0002, 0.004), 0, 0.9f);
    for (int k = 0; k < 8; ++k)
        mixInto(out, noiseBurst(rng, 0.01, 3000, 9000, 0.0002, 0.0015), frames(0.005 + 0.05 * rng.uniform()),
                0.6f);
    Buffer plop = bubble(180, 360, 0.12);
    mixInto(plop, noiseBurst(rng, 0.1, 150, 1500, 0.003, 0.03), 0, 0.6f);
    mixInto(out, plop, frames(0.2), 1.0f);
    return out;
}

// Powder pouring from the bag: a soft "shhh" stream with grainy movement.
Buffer powderDrop(Rng& rng) {
    const double len = 1.2;
    Buffer out(frames(len));
    PinkNoise pink;
    Biquad hp(Biquad::Type::HighPass, 400, 0.707), lp(Biquad::Type::LowPass, 3500, 0.707);
    float grain = 1.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        if (i % frames(0.006) == 0) grain = static_cast<float>(rng.range(0.6, 1.0));
        const float env = std::min(1.0f, static_cast<float>(t / 0.04)) *
                          (t > len - 0.4 ? static_cast<float>((len - t) / 0.4) : 1.0f);
        out[i] = lp.process(hp.process(pink.next(rng))) * grain * env * 3.0f;
    }
    return out;
}

// A puff of powder: quick soft "poof".
Buffer powderPuff(Rng& rng) {
    Buffer out(frames(0.3));
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        lp.set(Biquad::Type::LowPass, expGlide(t, 2500, 400, 0.25), 0.8);
        out[i] = lp.process(rng.noise()) * attackDecay(t, 0.004, 0.07) * 1.5f;
    }
    mixInto(out, blip(160, 90, 0.1, Wave::Sine, 0.03), 0, 0.4f);
    return out;
}

// A crunchy bite of a fried cutlet, with a small chewing thump.
Buffer bite(Rng& rng, double shift) {
    Buffer out(frames(0.32));
    for (int g = 0; g < 14; ++g)
        mixInto(out, noiseBurst(rng, 0.02, 1500 * shift, 7000, 0.0003, rng.range(0.002, 0.006)),
                frames(0.06 * rng.uniform()), static_cast<float>(rng.range(0.4, 1.0)));
    mixInto(out, noiseBurst(rng, 0.04, 1500 * shift, 7000, 0.0003, 0.008), 0, 0.8f);
    for (int g = 0; g < 6; ++g)
        mixInto(out, noiseBurst(rng, 0.02, 1800, 6000, 0.0003, 0.003), frames(0.15 + 0.05 * rng.uniform()),
                0.4f);
    mixInto(out, blip(140, 90, 0.08, Wave::Sine, 0.02), frames(0.16), 0.5f);
    return out;
}

}  // namespace

void addFoods(Bank& bank) {
    bank.push_back({"SOUND_ppok_LOW", Kind::Effect, [](Rng& r) { return ppok(r, 260, 720, 0.13); }});
    bank.push_back({"SOUND_ppok_HIGH", Kind::Effect, [](Rng& r) { return ppok(r, 620, 1600, 0.09); }});
    bank.push_back({"SOUND_ppong_low", Kind::Effect, [](Rng&) { return ppong(); }});
    bank.push_back({"SOUND_booook", Kind::Effect, booook});
    bank.push_back({"SOUND_doo_dook", Kind::Effect, dooDook});
    bank.push_back({"SOUND_WATER_POUR", Kind::Effect, waterPour, -2});
    bank.push_back({"SOUND_WATER_IN", Kind::Effect, waterIn});
    bank.push_back({"SOUND_FRYPAN_OIL", Kind::Loop, [](Rng& r) { return fryLoop(r, 1.5, 900, 0.5, 0); }, -5});
    bank.push_back({"SOUND_OIL1", Kind::Loop, [](Rng& r) { return fryLoop(r, 1.5, 350, 0.3, 14); }, -6});
    bank.push_back({"SOUND_OIL2", Kind::Effect, oilBurst, -3});
    bank.push_back({"SOUND_OIL3", Kind::Loop, stirFryLoop, -5});
    bank.push_back({"SOUND_EGG_BREAK", Kind::Effect, eggBreak});
    bank.push_back({"SOUND_POWDER_DROP", Kind::Effect, powderDrop, -4});
    bank.push_back({"SOUND_POWDER", Kind::Effect, powderPuff});
    bank.push_back({"SOUND_EAT0", Kind::Effect, [](Rng& r) { return bite(r, 1.0); }});
    bank.push_back({"SOUND_EAT1", Kind::Effect, [](Rng& r) { return bite(r, 1.3); }});
}

}  // namespace sfx
