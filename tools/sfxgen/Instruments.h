// Reusable voices built from the DSP kit: struck, plucked, blown and noisy sounds shared by the
// effect families and the music. Each returns a fresh buffer starting at its attack.
#pragma once
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

// Bell / glockenspiel: inharmonic partials with a bright strike. brightness 0..1.
Buffer bell(double hz, double seconds, double brightness = 0.6);
// Marimba bar: fundamental with the tuned 4th and 10th partials and a soft mallet thump.
Buffer marimba(Rng& rng, double hz, double seconds);
// Tone that glides from f0 to f1 (exponentially) under an attack/decay envelope.
enum class Wave { Sine, Triangle, Square, Saw };
Buffer blip(double f0, double f1, double seconds, Wave wave = Wave::Sine, double tau = 0.08);
// A bubble: a sine whose pitch rises quickly, as a water bubble's resonance does when it forms.
Buffer bubble(double f0, double f1, double seconds);
// Hollow wooden knock: damped resonance with a slight pitch drop and a noisy strike.
Buffer knock(Rng& rng, double hz, double seconds, double noise = 0.5);
// Filtered noise burst: band from hpHz to lpHz, linear attack then exponential decay.
Buffer noiseBurst(Rng& rng, double seconds, double hpHz, double lpHz, double attack, double tau);
// One hand clap: a few reflections of a band-passed burst.
Buffer clap(Rng& rng, double hz);
// Soft drum kit.
Buffer kick(double seconds = 0.3);
Buffer snare(Rng& rng, double seconds = 0.18);
Buffer shaker(Rng& rng, double seconds = 0.06);
// Brass: detuned saws through a low pass that opens with the attack, a little vibrato.
Buffer brass(double hz, double seconds, double brightness = 0.6);
// Pizzicato string: plucked string through a small wooden body.
Buffer pizzicato(Rng& rng, double hz, double seconds);
// Notes of a chime run, each a bell started `spacing` seconds after the previous.
Buffer chimeRun(const std::vector<double>& midiNotes, double spacing, double ring, double brightness = 0.6);

}  // namespace sfx
