// Sounds of the kitchen's tools: knife on the board, peeler, whisk, burner, caps, dishes, bottle, shaker.
#include <cmath>

#include "tools/sfxgen/Filters.h"
#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Recipe.h"

namespace sfx {

namespace {

// A few short bursts of band-passed noise: the crunch of something crisp giving way.
void addCrunch(Rng& rng, Buffer& out, double start, double span, int grains, double lo, double hi,
               float gain) {
    for (int g = 0; g < grains; ++g) {
        const double at = start + span * rng.uniform() * rng.uniform();
        Buffer grain = noiseBurst(rng, 0.03, lo, hi, 0.0005, rng.range(0.003, 0.008));
        mixInto(out, grain, frames(at), gain * static_cast<float>(rng.range(0.5, 1.0)));
    }
}

// Knife on the wooden board: the board's hollow knock, the blade's tick, and a little crunch of food.
Buffer knifeChop(Rng& rng, double boardHz, double crunch) {
    Buffer out = knock(rng, boardHz, 0.2, 0.9);
    mixInto(out, noiseBurst(rng, 0.02, 3500, 12000, 0.0003, 0.002), 0, 0.7f);
    addCrunch(rng, out, 0.002, 0.05, 5, 1500, 5500, static_cast<float>(0.6 * crunch));
    return out;
}

Buffer knifeSmall(Rng& rng, double boardHz) {
    Buffer out = knock(rng, boardHz, 0.12, 0.6);
    mixInto(out, noiseBurst(rng, 0.015, 4000, 12000, 0.0003, 0.0015), 0, 0.4f);
    return out;
}

// Crisp vegetable flesh parting under the blade.
Buffer materialCut(Rng& rng) {
    Buffer out(frames(0.2));
    addCrunch(rng, out, 0.0, 0.12, 14, 1800, 7000, 0.8f);
    mixInto(out, noiseBurst(rng, 0.1, 2500, 6000, 0.0005, 0.025), 0, 0.35f);
    return out;
}

// A peeler scraping: a sweeping band of rough, grainy noise.
Buffer peel(Rng& rng, double fromHz, double toHz, double seconds) {
    Buffer out(frames(seconds));
    Biquad band;
    float grain = 1.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        if (i % frames(0.003) == 0) grain = static_cast<float>(rng.range(0.3, 1.0));
        band.set(Biquad::Type::BandPass, expGlide(t, fromHz, toHz, seconds), 3.0);
        const float env =
            std::min(1.0f, static_cast<float>(t / 0.004)) * hann(t + seconds * 0.15, seconds * 1.3);
        out[i] = band.process(rng.noise()) * grain * env * 3.0f;
    }
    return out;
}

// A small thing set on the plate: soft tap with a friendly pop.
Buffer putDown(Rng& rng) {
    Buffer out = knock(rng, 420, 0.14, 0.35);
    mixInto(out, blip(600, 950, 0.09, Wave::Sine, 0.03), frames(0.005), 0.5f);
    return out;
}

// Whisk against the bowl: a metal clink with the swish of the wires going in or coming out.
Buffer hook(Rng& rng, double clinkHz, bool rising) {
    Buffer out(frames(0.32));
    const double ratios[] = {1.0, 2.32, 3.87, 5.61};
    const double amps[] = {1.0, 0.6, 0.45, 0.3};
    for (int k = 0; k < 4; ++k) {
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            out[i] += static_cast<float>(0.35 * amps[k] * std::sin(TWO_PI * clinkHz * ratios[k] * t) *
                                         attackDecay(t, 0.0005, 0.09 / (1 + k)));
        }
    }
    Biquad band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        band.set(Biquad::Type::BandPass, rising ? expGlide(t, 1200, 3500, 0.3) : expGlide(t, 3500, 1200, 0.3),
                 2.0);
        out[i] += band.process(rng.noise()) * hann(t, 0.3) * 0.6f;
    }
    return out;
}

// Whisking round the bowl, looped: two turns per period, each a swell of swish with wet clicks.
Buffer mixLoop(Rng& rng) {
    const int n = frames(1.2);
    Buffer raw(n);
    for (float& s : raw) s = rng.noise();
    Biquad band;
    Buffer out = steadyLoop(raw, [&band, n](float x, size_t i) {
        const double phase = static_cast<double>(i) / n;  // two whole turns per loop
        band.set(Biquad::Type::BandPass, 1800 + 900 * std::sin(TWO_PI * 2 * phase), 1.5);
        return band.process(x) * static_cast<float>(0.55 + 0.45 * std::sin(TWO_PI * 2 * phase + 0.5));
    });
    for (int k = 0; k < 18; ++k) {
        Buffer drop = bubble(rng.range(900, 1800), rng.range(1900, 3000), rng.range(0.015, 0.03));
        mixWrapped(out, drop, static_cast<int>(rng.uniform() * n), 0.25f);
    }
    return out;
}

// Gas range knob: piezo ticks, then the flame catches with a soft roar.
Buffer burnerOn(Rng& rng) {
    Buffer out(frames(1.0));
    for (double at : {0.0, 0.11, 0.22}) {
        Buffer tick = noiseBurst(rng, 0.03, 2500, 12000, 0.0002, 0.0025);
        mixInto(tick, blip(3100, 3000, 0.03, Wave::Sine, 0.004), 0, 0.4f);
        mixInto(out, tick, frames(at), 1.0f);
    }
    Biquad lp, hp(Biquad::Type::HighPass, 120, 0.707);
    PinkNoise pink;
    for (size_t i = frames(0.22); i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE - 0.22;
        lp.set(Biquad::Type::LowPass, glide(t, 300, 1400, 0.15), 0.9);
        const float env = attackDecay(t, 0.08, 0.35);
        out[i] += hp.process(lp.process(pink.next(rng))) * env * 2.2f;
    }
    return out;
}

// Bottle cap: a popping suction release with a breath of air.
Buffer capOpen(Rng& rng, double hz) {
    Buffer out = blip(hz * 2.2, hz * 0.7, 0.07, Wave::Sine, 0.02);
    mixInto(out, noiseBurst(rng, 0.01, 1500, 9000, 0.0002, 0.0012), 0, 0.8f);
    mixInto(out, noiseBurst(rng, 0.12, 2000, 8000, 0.005, 0.03), frames(0.01), 0.25f);
    return out;
}

// A dish sliding in: a quick swoosh that rises.
Buffer dishSlide(Rng& rng) {
    Buffer out(frames(0.32));
    Biquad band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        band.set(Biquad::Type::BandPass, expGlide(t, 500, 3000, 0.3), 1.2);
        const float env = std::min(1.0f, static_cast<float>(t / 0.006)) * hann(t + 0.08, 0.4);
        out[i] = band.process(rng.noise()) * env * 2.0f;
    }
    mixInto(out, knock(rng, 600, 0.08, 0.3), frames(0.24), 0.3f);
    return out;
}

// Ceramic dish set down: glassy clink partials over a short thud.
Buffer dishOn(Rng& rng) {
    Buffer out = knock(rng, 160, 0.36, 0.4);
    scale(out, 0.6f);
    const double partials[] = {2150, 3420, 5230, 7080};
    const double decays[] = {0.12, 0.08, 0.05, 0.03};
    for (int k = 0; k < 4; ++k) {
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            out[i] += static_cast<float>(0.3 * std::sin(TWO_PI * partials[k] * t) *
                                         attackDecay(t, 0.0004, decays[k]));
        }
    }
    return out;
}

// Raw meat slapped on the board: a low wet thump.
Buffer meatDown(Rng& rng) {
    Buffer out = blip(110, 55, 0.25, Wave::Sine, 0.06);
    mixInto(out, noiseBurst(rng, 0.2, 150, 1800, 0.0005, 0.03), 0, 0.9f);
    mixInto(out, noiseBurst(rng, 0.1, 800, 3000, 0.002, 0.02), frames(0.02), 0.3f);
    return out;
}

// Pepper shaker: four shakes, each a rattle of grains.
Buffer pepper(Rng& rng) {
    Buffer out(frames(0.36));
    for (int s = 0; s < 4; ++s) {
        const double at = s * 0.075;
        for (int g = 0; g < 14; ++g) {
            Buffer grain = noiseBurst(rng, 0.01, 4000, 14000, 0.0002, 0.0012);
            mixInto(out, grain, frames(at + 0.035 * rng.uniform()), static_cast<float>(rng.range(0.3, 1.0)));
        }
    }
    return out;
}

// Squeezing a sauce bottle: a wobbling, squelchy squirt.
Buffer sauceWring(Rng& rng) {
    Buffer out(frames(0.55));
    Biquad band;
    Osc wobble;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        band.set(Biquad::Type::BandPass, 550 + 300 * wobble.sine(13) + 400 * t, 5.0);
        const float env = std::min(1.0f, static_cast<float>(t / 0.01)) * hann(t + 0.1, 0.65);
        out[i] = band.process(rng.noise()) * env * 5.0f;
    }
    for (int k = 0; k < 5; ++k)
        mixInto(out, bubble(rng.range(250, 450), rng.range(600, 900), 0.05), frames(0.05 + 0.09 * k), 0.4f);
    return out;
}

// Sauce dropping fast onto the cutlet: splat, splat, splat.
Buffer sauceDrop(Rng& rng) {
    Buffer out;
    const double at[] = {0.0, 0.09, 0.2};
    for (int k = 0; k < 3; ++k) {
        Buffer splat = bubble(220 + 60 * k, 520 + 80 * k, 0.09);
        mixInto(splat, noiseBurst(rng, 0.08, 200, 2500, 0.0005, 0.02), 0, 0.6f);
        mixInto(out, splat, frames(at[k]), 1.0f - 0.2f * k);
    }
    return out;
}

}  // namespace

void addKitchenTools(Bank& bank) {
    bank.push_back({"SOUND_DOMA_KNIFE", Kind::Effect, [](Rng& r) { return knifeChop(r, 300, 1.0); }});
    bank.push_back({"SOUND_DOMA_KNIFE0", Kind::Effect, [](Rng& r) { return knifeChop(r, 285, 0.8); }});
    bank.push_back({"SOUND_DOMA_KNIFE1", Kind::Effect, [](Rng& r) { return knifeChop(r, 320, 1.1); }});
    bank.push_back({"SOUND_DOMA_KNIFE2", Kind::Effect, [](Rng& r) { return knifeChop(r, 260, 0.6); }});
    bank.push_back({"SOUND_DOMA_KNIFE_LOW0", Kind::Effect, [](Rng& r) { return knifeSmall(r, 430); }, -3});
    bank.push_back({"SOUND_DOMA_KNIFE_LOW1", Kind::Effect, [](Rng& r) { return knifeSmall(r, 470); }, -3});
    bank.push_back({"SOUND_MATERIAL_CUT0", Kind::Effect, materialCut, -3});
    bank.push_back(
        {"SOUND_MATERIAL_PEEL0", Kind::Effect, [](Rng& r) { return peel(r, 2000, 4200, 0.24); }, -2});
    bank.push_back(
        {"SOUND_MATERIAL_PEEL1", Kind::Effect, [](Rng& r) { return peel(r, 3800, 1900, 0.28); }, -2});
    bank.push_back({"SOUND_MATERIAL_PUTDOWN", Kind::Effect, putDown});
    bank.push_back({"SOUND_HOOK_IN", Kind::Effect, [](Rng& r) { return hook(r, 1750, true); }});
    bank.push_back({"SOUND_HOOK_OUT", Kind::Effect, [](Rng& r) { return hook(r, 1500, false); }});
    bank.push_back({"SOUND_MIX", Kind::Loop, mixLoop, -4});
    bank.push_back({"SOUND_BURNER_ON", Kind::Effect, burnerOn});
    bank.push_back({"SOUND_CAP_OPEN_HIGH", Kind::Effect, [](Rng& r) { return capOpen(r, 700); }});
    bank.push_back({"SOUND_CAP_OPEN_LOW", Kind::Effect, [](Rng& r) { return capOpen(r, 380); }});
    bank.push_back({"SOUND_DISH_CHANGE", Kind::Effect, dishSlide});
    bank.push_back({"SOUND_DISH_ON", Kind::Effect, dishOn});
    bank.push_back({"SOUND_MEAT_DOWN", Kind::Effect, meatDown});
    bank.push_back({"SOUND_PEPPER", Kind::Effect, pepper, -2});
    bank.push_back({"SOUND_SAUCE_WRING", Kind::Effect, sauceWring});
    bank.push_back({"SOUND_SOURCE_QUICK_DROP", Kind::Effect, sauceDrop});
}

}  // namespace sfx
