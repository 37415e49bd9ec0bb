// Interface and celebration sounds: clicks, chimes, dings, hint blips, applause, fanfares, the
// numbered common sounds and the purchase sounds.
#include <cmath>
#include <initializer_list>

#include "tools/sfxgen/Filters.h"
#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Recipe.h"

namespace sfx {

namespace {

// Filtered noise whose band centre glides from fromHz to toHz. The filter is retuned for each
// sample, so the sweep has no audible steps.
Buffer swoosh(Rng& rng, double fromHz, double toHz, double seconds) {
    Buffer out(frames(seconds));
    Biquad band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        band.set(Biquad::Type::BandPass, expGlide(t, fromHz, toHz, seconds), 1.3);
        // The bell-shaped window is entered a fifth of the way in: for 0.3 s it spans 0.375 s and
        // starts at 0.075. That brings the loudest point forward to about 0.11 s, and the 5 ms
        // ramp covers the jump at the start.
        const float env =
            std::min(1.0f, static_cast<float>(t / 0.005)) * hann(t + seconds * 0.25, seconds * 1.25);
        out[i] = band.process(rng.noise()) * env * 2.0f;
    }
    return out;
}

// Notes are MIDI numbers, all starting together. The fixed 0.4 per note means that larger chords
// come out louder, so callers balance them with their own mix gain.
Buffer chord(std::initializer_list<double> notes, double seconds, double brightness) {
    Buffer out;
    for (double n : notes) mixInto(out, brass(midiHz(n), seconds, brightness), 0, 0.4f);
    return out;
}

// The knock gives the body and a short, slightly falling sine adds the bright tick on top.
Buffer click(Rng& rng) {
    Buffer out = knock(rng, 1400, 0.07, 0.5);
    mixInto(out, blip(2300, 2000, 0.05, Wave::Sine, 0.01), 0, 0.5f);
    return out;
}

Buffer change(Rng& rng) {
    Buffer out = swoosh(rng, 600, 3500, 0.3);
    // The chimes enter at 0.12 s, while the swoosh is near its loudest, so the two are heard as
    // one gesture.
    mixInto(out, chimeRun({86, 93}, 0.08, 0.45, 0.7), frames(0.12), 0.7f);
    return out;
}

Buffer sceneChange(Rng& rng) {
    // A C major pentatonic scale over two octaves, so the overlapping chimes never clash by a
    // semitone.
    const std::vector<double> run = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    Buffer out = chimeRun(run, 0.035, 0.6, 0.8);
    mixInto(out, swoosh(rng, 1500, 7000, 0.45), 0, 0.35f);
    mixInto(out, bell(midiHz(100), 0.7, 0.5), frames(0.4), 0.4f);
    return out;
}

// Two short brass notes lead up to a C major chord at 0.27 s. The noise shimmer starts with the
// chord and the chimes just after it; shift the chord and those offsets must move too.
Buffer cookComplete(Rng& rng) {
    Buffer out = brass(midiHz(67), 0.09, 0.8);
    mixInto(out, brass(midiHz(72), 0.09, 0.8), frames(0.13), 1.0f);
    mixInto(out, chord({72, 76, 79, 84}, 0.8, 0.8), frames(0.27), 1.2f);
    mixInto(out, chimeRun({96, 100, 103, 108}, 0.05, 0.6, 0.7), frames(0.3), 0.5f);
    mixInto(out, noiseBurst(rng, 0.8, 5000, 14000, 0.01, 0.25), frames(0.27), 0.12f);
    return out;
}

// Eight clappers, each with a tempo and tone of their own, drift apart as real hands do.
Buffer clapping(Rng& rng) {
    const double len = 1.4;
    Buffer out(frames(len));
    for (int person = 0; person < 8; ++person) {
        const double rate = rng.range(3.8, 5.2);
        const double hz = rng.range(900, 1900);
        // The gap between claps is at least 1 / 5.2 - 0.015, about 0.18 s, so t always advances
        // and the loop ends.
        for (double t = rng.range(0.0, 0.06); t < len - 0.2; t += 1.0 / rate + rng.range(-0.015, 0.015)) {
            // Claps thin out from 0.8 s to 1.2 s: one at t = 1.0 gets 0.2 / 0.4 = 0.5 of its
            // level.
            const float fade = t > len - 0.6 ? static_cast<float>((len - 0.2 - t) / 0.4) : 1.0f;
            mixInto(out, clap(rng, hz), frames(t), fade * static_cast<float>(rng.range(0.5, 1.0)));
        }
    }
    mixInto(out, clap(rng, 1300), 0, 1.0f);  // one clap right on the start
    // Brings the sound back to exactly len, whatever tails the last claps added.
    out.resize(frames(len));
    return out;
}

// One bang of noise and kick, then forty tiny crackles scattered over the following 0.8 s, with
// faint chimes beneath.
Buffer firecracker(Rng& rng) {
    Buffer out = noiseBurst(rng, 0.3, 100, 5000, 0.0005, 0.05);
    mixInto(out, kick(0.25), 0, 0.9f);
    for (int k = 0; k < 40; ++k) {
        // Multiplying two uniform draws crowds the crackles towards the beginning: the average is
        // 0.08 + 0.8 * 0.25 = 0.28 s, and the last can come near 0.88 s.
        const double at = 0.08 + 0.8 * rng.uniform() * rng.uniform();
        mixInto(out, noiseBurst(rng, 0.015, 2000, 12000, 0.0002, rng.range(0.001, 0.003)), frames(at),
                static_cast<float>(rng.range(0.2, 0.8)));
    }
    mixInto(out, chimeRun({96, 103, 100, 108}, 0.09, 0.5, 0.8), frames(0.1), 0.25f);
    out.resize(frames(1.2));
    return out;
}

// The second bell is a fourth higher and rings much longer; the first is only a short grace note.
Buffer coin() {
    Buffer out = bell(midiHz(98), 0.15, 0.9);
    mixInto(out, bell(midiHz(103), 0.55, 0.9), frames(0.07), 1.0f);
    return out;
}

Buffer register_(Rng& rng) {
    Buffer out = knock(rng, 700, 0.08, 1.0);
    mixInto(out, noiseBurst(rng, 0.05, 2000, 9000, 0.0003, 0.01), frames(0.05), 0.6f);
    for (double n : {91.0, 95.0, 98.0}) mixInto(out, bell(midiHz(n), 0.7, 0.8), frames(0.1), 0.45f);
    return out;
}

Buffer popOpen(Rng& rng) {
    Buffer out = blip(280, 900, 0.22, Wave::Sine, 0.07);
    // Twice the frequency of the main blip at both ends, so it stays an octave above through the
    // whole rise.
    mixInto(out, blip(560, 1800, 0.15, Wave::Triangle, 0.04), 0, 0.2f);
    // Ten milliseconds of noise give the soft sine a sharp beginning.
    mixInto(out, noiseBurst(rng, 0.01, 1000, 6000, 0.0002, 0.001), 0, 0.3f);
    return out;
}

// Two flat tones falling a major third. The second starts 0.01 s after the first ends, so they do
// not overlap.
Buffer warn() {
    Buffer out = blip(midiHz(76), midiHz(76), 0.16, Wave::Square, 0.1);
    mixInto(out, blip(midiHz(72), midiHz(72), 0.24, Wave::Square, 0.12), frames(0.17), 1.0f);
    // Takes the harsh upper harmonics off the square waves. Filtering after the mix treats both
    // tones with a single pass.
    Biquad lp(Biquad::Type::LowPass, 2500, 0.707);
    for (float& s : out) s = lp.process(s);
    return out;
}

Buffer start(Rng& rng) {
    Buffer out;
    const double notes[] = {72, 76, 79};
    // The notes are 0.1 s apart, so the closing bell at 0.3 s falls in the place of a fourth note.
    for (int k = 0; k < 3; ++k) mixInto(out, marimba(rng, midiHz(notes[k]), 0.25), frames(0.1 * k), 1.0f);
    mixInto(out, bell(midiHz(84), 0.45, 0.6), frames(0.3), 0.8f);
    return out;
}

// Three brass notes step down by semitones, 0.27 s apart, and the long one takes the fourth place
// at 3 * 0.27 = 0.81 s.
Buffer over0() {
    Buffer out;
    const double notes[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k) mixInto(out, brass(midiHz(notes[k]), 0.22, 0.4), frames(0.27 * k), 1.0f);
    // The loop below moves only the level, between 0.7 and 1.0, six times a second; the pitch
    // stays put.
    Buffer last = brass(midiHz(64), 0.45, 0.4);
    // The last "waaah" sags and wobbles.
    for (size_t i = 0; i < last.size(); ++i)
        last[i] *= static_cast<float>(1.0 - 0.3 * (0.5 + 0.5 * std::sin(TWO_PI * 6.0 * i / RATE)));
    mixInto(out, last, frames(0.81), 1.0f);
    return out;
}

// A single long downward slide from 900 to 180 Hz.
Buffer over1() {
    return blip(900, 180, 0.5, Wave::Triangle, 0.16);
}

// A repeated pickup note, then chord, chimes and shimmer all at 0.28 s. These three share the
// offset and should move together.
Buffer rank(Rng& rng) {
    Buffer out = brass(midiHz(72), 0.1, 0.8);
    mixInto(out, brass(midiHz(72), 0.1, 0.8), frames(0.14), 1.0f);
    mixInto(out, chord({76, 79, 84, 88}, 0.85, 0.9), frames(0.28), 1.2f);
    mixInto(out, chimeRun({84, 88, 91, 96, 100, 103}, 0.045, 0.6, 0.8), frames(0.28), 0.5f);
    mixInto(out, noiseBurst(rng, 0.9, 6000, 15000, 0.005, 0.3), frames(0.28), 0.15f);
    return out;
}

Buffer levelUp0(Rng& rng) {
    Buffer out;
    const double notes[] = {72, 76, 79, 84, 88};
    // The bound 5 is the length of notes; change both when adding a note.
    for (int k = 0; k < 5; ++k) mixInto(out, marimba(rng, midiHz(notes[k]), 0.35), frames(0.08 * k), 1.0f);
    return out;
}

// An arcade-like run that dips back once before the top. Seven notes 0.06 s apart end at 0.42 s,
// exactly where the bell comes in.
Buffer levelUp1() {
    Buffer out;
    const double notes[] = {72, 76, 79, 84, 79, 84, 88};
    for (int k = 0; k < 7; ++k)
        mixInto(out, blip(midiHz(notes[k]), midiHz(notes[k]), 0.12, Wave::Square, 0.05), frames(0.06 * k),
                0.5f);
    mixInto(out, bell(midiHz(96), 0.6, 0.7), frames(0.42), 0.8f);
    return out;
}

// A rising chime run answered by a bell chord at 0.42 s; the 0.35 gain keeps four bells at once
// from drowning the run.
Buffer clear0() {
    Buffer out = chimeRun({79, 84, 88, 91}, 0.1, 0.5, 0.6);
    for (double n : {84.0, 88.0, 91.0, 96.0}) mixInto(out, bell(midiHz(n), 0.8, 0.6), frames(0.42), 0.35f);
    return out;
}

// Three quick repeated notes, a G major chord, then C major at 0.68 s: the step from dominant to
// tonic is what sounds like an ending. The snare underlines that last chord.
Buffer clear1(Rng& rng) {
    Buffer out;
    const double at[] = {0.0, 0.1, 0.2};
    for (double a : at) mixInto(out, brass(midiHz(72), 0.07, 0.8), frames(a), 1.0f);
    mixInto(out, chord({79, 83, 86}, 0.3, 0.8), frames(0.32), 1.0f);
    mixInto(out, chord({84, 88, 91}, 0.6, 0.9), frames(0.68), 1.2f);
    mixInto(out, snare(rng, 0.2), frames(0.68), 0.3f);
    return out;
}

}  // namespace

// Recipes need a function taking Rng&, so sounds that draw no random numbers are wrapped in a
// lambda that ignores it. No entry sets trimDb, so all of them aim at the common loudness target.
void addUi(Bank& bank) {
    bank.push_back({"SOUND_CLICK", Kind::Effect, click});
    bank.push_back({"SOUND_CHANGE", Kind::Effect, change});
    bank.push_back({"SOUND_ddi_ri_ring", Kind::Effect, [](Rng&) {
                        return chimeRun({88, 91, 96}, 0.075, 0.6, 0.7);
                    }});
    bank.push_back({"SOUND_di_ri_ri_ri_ring", Kind::Effect, [](Rng&) {
                        return chimeRun({84, 88, 91, 96, 100}, 0.065, 0.7, 0.7);
                    }});
    bank.push_back({"SOUND_dding_dding", Kind::Effect, [](Rng&) {
                        Buffer out = bell(midiHz(93), 0.45, 0.7);
                        // The same note again at 0.28 s, longer this time so that the pair closes
                        // instead of stopping short.
                        mixInto(out, bell(midiHz(93), 0.6, 0.7), frames(0.28), 1.0f);
                        return out;
                    }});
    bank.push_back({"SOUND_SCENE_CHANGE", Kind::Effect, sceneChange});
    bank.push_back(
        {"SOUND_ARROW", Kind::Effect, [](Rng&) { return blip(600, 1400, 0.15, Wave::Triangle, 0.05); }});
    bank.push_back({"SOUND_COOK_COMPLETE", Kind::Effect, cookComplete});
    bank.push_back({"SOUND_CLAPPING", Kind::Effect, clapping});
    bank.push_back({"SOUND_FIRECRACKER", Kind::Effect, firecracker});
    bank.push_back({"SOUND_BUY0", Kind::Effect, [](Rng&) { return coin(); }});
    bank.push_back({"SOUND_BUY1", Kind::Effect, register_});
    bank.push_back({"SOUND_BUY2", Kind::Effect, [](Rng&) {
                        return chimeRun({96, 100, 103, 108}, 0.06, 0.6, 0.8);
                    }});
    bank.push_back({"csound0", Kind::Effect, popOpen});
    // The same 700 Hz knock that opens the cash register sound, with a lower last argument and
    // nothing layered on it.
    bank.push_back({"csound1", Kind::Effect, [](Rng& r) { return knock(r, 700, 0.08, 0.6); }});
    bank.push_back({"csound2", Kind::Effect, [](Rng&) { return warn(); }});
    bank.push_back({"csound3", Kind::Effect, start});
    bank.push_back({"csound4", Kind::Effect, [](Rng&) { return over0(); }});
    bank.push_back({"csound5", Kind::Effect, [](Rng&) { return over1(); }});
    bank.push_back({"csound8", Kind::Effect, rank});
    bank.push_back({"csound9", Kind::Effect, levelUp0});
    bank.push_back({"csound10", Kind::Effect, [](Rng&) { return levelUp1(); }});
    bank.push_back({"csound11", Kind::Effect, [](Rng&) { return clear0(); }});
    bank.push_back({"csound12", Kind::Effect, clear1});
}

}  // namespace sfx
