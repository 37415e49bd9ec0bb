// The musics and the title jingle. Tunes are written as lines of eighth notes ("C5 - E5 ." : a note, held,
// another, a rest). The loops render into a buffer of exactly their length and every tail (note ends,
// reverb) wraps round to the start, so the last sample flows into the first as any other pair does.
#include <cctype>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sfxgen/Filters.h"
#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Recipe.h"

namespace sfx {

namespace {

// Note name ("C5", "F#4", "Bb3") to MIDI number.
double noteNumber(const std::string& name) {
    // Offsets are semitones above C, so A and B sit at the top of the octave. The name must start
    // with a letter from A to G, as nothing else has an entry in the table.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int n = steps[std::toupper(name[0]) - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') n += 1, ++i;
    if (i < name.size() && name[i] == 'b') n -= 1, ++i;
    // MIDI counts C-1 as 0, hence the + 1 on the octave: C5 gives 0 + 12 * 6 = 72, F#4 gives 6 +
    // 60 = 66 and Bb3 gives 10 + 48 = 58. The octave digit is required, since std::stoi throws on
    // an empty string.
    return n + 12 * (std::stoi(name.substr(i)) + 1);
}

using Voice = std::function<Buffer(double hz, double seconds)>;

// Collects notes at positions given in beats. Every sound goes into a dry buffer and, scaled down,
// into a send buffer that feeds one shared reverb. Add all the notes first and call mix last: mix
// runs the reverb once over the whole send, and for a one-shot it also lengthens the buffers.
class Song {
public:
    // The length is fixed here: 64 beats at 120 bpm make 64 * 0.5 = 32 s. A loop has to be a whole
    // number of bars, or the beat would stumble at the seam.
    Song(double bpm, int beats, bool loop) : _beat(60.0 / bpm), _loop(loop) {
        const int n = frames(_beat * beats);
        _dry.assign(n, 0.0f);
        _send.assign(n, 0.0f);
    }
    double beat() const { return _beat; }

    // The reverb share multiplies the gain: a note at gain 0.55 with the default 0.25 enters the
    // send at 0.1375. Zero keeps a sound, such as the kick, entirely dry.
    void add(const Buffer& b, double beatAt, float gain, float reverb = 0.25f) {
        const int at = frames(beatAt * _beat);
        if (_loop) {
            // Dry and send take the same frame offset, so the reverb stays aligned with its note
            // when the tail wraps past the end.
            mixWrapped(_dry, b, at, gain);
            mixWrapped(_send, b, at, gain * reverb);
        } else {
            mixInto(_dry, b, at, gain);
            mixInto(_send, b, at, gain * reverb);
        }
    }

    // One line of eighth-note tokens starting at beatAt, played by voice.
    void line(const std::string& tokens, double beatAt, const Voice& voice, float gain,
              float reverb = 0.25f) {
        std::istringstream in(tokens);
        std::vector<std::string> t;
        for (std::string s; in >> s;) t.push_back(s);
        for (size_t k = 0; k < t.size(); ++k) {
            // Dashes were already counted by the note before them, so here they only advance the
            // time. A dash that opens a line is silent: notes are not held over from one call to
            // the next.
            if (t[k] == "-" || t[k] == ".") continue;
            // Counts the note itself plus the dashes after it. "C6 -" gives held = 2, which is 0.5
            // * beat * 2, or one full beat.
            size_t held = 1;
            while (k + held < t.size() && t[k + held] == "-") ++held;
            add(voice(midiHz(noteNumber(t[k])), 0.5 * _beat * held), beatAt + 0.5 * k, gain, reverb);
        }
    }

    // Turns the send into reverb and lays it over the dry signal. The loop keeps its exact length,
    // while the one-shot grows by roomSeconds.
    Buffer mix(double roomSeconds) {
        Reverb room(roomSeconds, 0.4);
        Buffer wet;
        if (_loop) {
            // The room is captured by reference so that its echoes carry on from sample to sample;
            // a copy inside the lambda would leave this one untouched.
            wet = steadyLoop(_send, [&room](float x, size_t) { return room.process(x); });
        } else {
            // Silence after the last note gives the reverb time to ring out. The dry buffer is
            // padded to the same size because the sum below indexes both with one counter.
            _send.resize(_send.size() + frames(roomSeconds));
            _dry.resize(_send.size(), 0.0f);
            wet.resize(_send.size());
            for (size_t i = 0; i < _send.size(); ++i) wet[i] = room.process(_send[i]);
        }
        Buffer out(_dry.size());
        for (size_t i = 0; i < out.size(); ++i) out[i] = _dry[i] + 0.6f * wet[i];
        return out;
    }

private:
    double _beat;  // seconds
    bool _loop;
    Buffer _dry, _send;
};

struct Chord {
    std::string bass;               // root for the bass
    std::vector<std::string> stab;  // chord tones for the off-beat stabs
};

// Stab tones stay between D4 and C5 whatever the chord, so the harmony changes by small steps
// instead of leaping. An unknown name falls back to C major, so a typing error is heard and not
// reported.
Chord chordOf(const std::string& name) {
    if (name == "C") return {"C3", {"E4", "G4", "C5"}};
    if (name == "Am") return {"A2", {"E4", "A4", "C5"}};
    if (name == "F") return {"F2", {"F4", "A4", "C5"}};
    if (name == "G") return {"G2", {"D4", "G4", "B4"}};
    if (name == "G7") return {"G2", {"F4", "G4", "B4"}};
    if (name == "Dm") return {"D3", {"D4", "F4", "A4"}};
    if (name == "D7") return {"D3", {"F#4", "A4", "C5"}};
    if (name == "Em") return {"E3", {"E4", "G4", "B4"}};
    return {"C3", {"E4", "G4", "C5"}};
}

// Works through MIDI numbers and back to a name: C3 is 48, plus 7 is 55, and 55 % 12 = 7 with 55 /
// 12 - 1 = 3 gives G3. Black keys come out as sharps, which noteNumber reads.
std::string fifthAbove(const std::string& bass) {
    const int n = static_cast<int>(noteNumber(bass)) + 7;
    static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(names[n % 12]) + std::to_string(n / 12 - 1);
}

// Kitchen music: a bouncy marimba tune over pizzicato bass, soft off-beat stabs and light drums.
Buffer kitchenMusic(Rng& rng) {
    // Each string is one bar and must hold eight tokens, because the bars are placed four beats
    // apart. A ninth token would sound over the next bar.
    const std::vector<std::string> melody = {
        "C5 E5 G5 E5 C6 - G5 -", "A5 - E5 - A5 G5 E5 -",  "F5 A5 C6 A5 F5 - A5 -",   "G5 - B5 - D6 - B5 G5",
        "E5 G5 C6 - E6 - C6 -",  "A5 C6 E6 - C6 A5 E5 -", "D5 F5 A5 F5 G5 B5 D6 B5", "C6 - G5 - C5 - . .",
        "A5 - A5 C6 - A5 F5 -",  "B5 - B5 D6 - B5 G5 -",  "G5 - B5 - E6 - B5 -",     "C6 - A5 - E5 - A5 -",
        "F5 A5 C6 F6 - C6 A5 -", "G5 B5 D6 G6 - D6 B5 -", "E6 - C6 - G5 - E5 -",     "B5 - G5 - F5 - D5 -"};
    // One entry per melody bar. A single name lasts the whole bar, two names take half each.
    const std::vector<std::vector<std::string>> chords = {{"C"},       {"Am"}, {"F"}, {"G"}, {"C"},  {"Am"},
                                                          {"Dm", "G"}, {"C"},  {"F"}, {"G"}, {"Em"}, {"Am"},
                                                          {"F"},       {"G"},  {"C"}, {"G7"}};
    const int bars = static_cast<int>(melody.size());
    Song song(120.0, bars * 4, true);
    // An eighth note lasts 0.25 s at this tempo, so the marimba gets 0.5 s and rings over the
    // following note.
    Voice mar = [&rng](double hz, double s) { return marimba(rng, hz, std::max(0.45, s + 0.25)); };
    Voice pizz = [&rng](double hz, double s) { return pizzicato(rng, hz, std::max(0.4, s)); };
    Voice glock = [](double hz, double) { return bell(hz * 2, 0.7, 0.5); };
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        song.line(melody[bar], b0, mar, 0.55f);
        // The second half of the tune gets a glockenspiel sparkle on the melody.
        if (bar >= 8) song.line(melody[bar], b0, glock, 0.07f, 0.4f);
        for (int half = 0; half < 2; ++half) {
            // The index stops at the last name: {"Dm", "G"} plays Dm then G, while {"C"} plays C
            // in both halves.
            const Chord c = chordOf(chords[bar][std::min<size_t>(half, chords[bar].size() - 1)]);
            const double hb = b0 + 2.0 * half;
            // Each half bar runs root, fifth, then the stab on the off-beat at 1.5.
            song.add(pizz(midiHz(noteNumber(c.bass)), 0.5), hb, 0.75f, 0.1f);
            song.add(pizz(midiHz(noteNumber(fifthAbove(c.bass))), 0.5), hb + 1.0, 0.55f, 0.1f);
            for (const std::string& n : c.stab)
                song.add(pizzicato(rng, midiHz(noteNumber(n)), 0.3), hb + 1.5, 0.16f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            // Kick on beats 0 and 2, snare on 1 and 3. The shaker is louder between the beats than
            // on them, which gives the bounce.
            if (beat % 2 == 0)
                song.add(kick(0.3), b0 + beat, 0.5f, 0.0f);
            else
                song.add(snare(rng, 0.15), b0 + beat, 0.16f, 0.2f);
            song.add(shaker(rng, 0.05), b0 + beat, 0.05f, 0.0f);
            song.add(shaker(rng, 0.06), b0 + beat + 0.5, 0.09f, 0.0f);
        }
    }
    return song.mix(1.1);
}

// Ending music: a bright brass fanfare tune with glockenspiel, tuba bass and a marching drum.
Buffer endingMusic(Rng& rng) {
    const std::vector<std::string> melody = {
        "G4 - C5 - E5 - G5 -",  "A5 - - F5 A5 - C6 -",   "G5 - E5 C5 E5 - G5 -", "D5 - G5 - B5 - D6 -",
        "C6 - B5 A5 E5 - A5 -", "F5 - A5 - C6 - A5 -",   "F#5 - A5 - D6 - C6 -", "B5 - - - G5 - - -",
        "C6 - G5 E5 C6 - E6 -", "F6 - C6 A5 F5 - A5 C6", "D6 - B5 G5 D6 - F6 -", "D6 - B5 - G5 - F5 D5"};
    // One chord per bar, so this list must stay as long as the melody; the loop below indexes both
    // by bar.
    const std::vector<std::string> chords = {"C", "F", "C", "G", "Am", "F", "D7", "G", "C", "F", "G", "G7"};
    const int bars = static_cast<int>(melody.size());
    Song song(126.0, bars * 4, true);
    // Ending each note 0.03 s early leaves a small gap, so repeated brass notes are heard as
    // separate.
    Voice lead = [](double hz, double s) { return brass(hz, std::max(0.08, s - 0.03), 0.75); };
    Voice glock = [](double hz, double) { return bell(hz * 2, 0.6, 0.6); };
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        song.line(melody[bar], b0, lead, 0.42f);
        song.line(melody[bar], b0, glock, 0.1f, 0.4f);
        const Chord c = chordOf(chords[bar]);
        // "Dah, da-dah" chord hits under the tune.
        for (double at : {0.0, 1.5, 2.0, 3.5}) {
            // The comparison is exact because the value comes straight from the list above.
            // Lengths are in beats and brass takes seconds, hence the factor song.beat().
            const double len = at == 2.0 ? 0.9 : 0.4;
            for (const std::string& n : c.stab)
                song.add(brass(midiHz(noteNumber(n)), len * song.beat(), 0.35), b0 + at, 0.09f);
        }
        song.add(brass(midiHz(noteNumber(c.bass)), 0.8 * song.beat(), 0.25), b0, 0.3f, 0.1f);
        song.add(brass(midiHz(noteNumber(fifthAbove(c.bass)) / 2.0), 0.8 * song.beat(), 0.25), b0 + 2.0,
                 0.25f, 0.1f);
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0)
                song.add(kick(0.3), b0 + beat, 0.5f, 0.0f);
            else
                song.add(snare(rng, 0.2), b0 + beat, 0.22f, 0.25f);
            song.add(shaker(rng, 0.05), b0 + beat + 0.5, 0.07f, 0.0f);
        }
        // A quiet extra hit on the last sixteenth leads into the next bar.
        song.add(snare(rng, 0.1), b0 + 3.75, 0.1f, 0.2f);
        // A long, high noise burst marks the start of every fourth bar: bars 0, 4 and 8.
        if (bar % 4 == 0) song.add(noiseBurst(rng, 1.2, 5000, 14000, 0.002, 0.4), b0, 0.08f, 0.3f);
    }
    return song.mix(1.3);
}

// Title jingle: a marimba run up to a bright chord with bells.
Buffer titleJingle(Rng& rng) {
    // Not a loop, so the reverb adds its second after the ten beats instead of wrapping onto the
    // opening notes.
    Song song(132.0, 10, false);
    Voice mar = [&rng](double hz, double s) { return marimba(rng, hz, std::max(0.5, s + 0.3)); };
    // Six eighths fill beats 0 to 3, so the chord at 3.0 lands just as the run ends. Move one and
    // the other has to follow.
    song.line("C5 E5 G5 C6 E6 G6", 0.0, mar, 0.6f);
    // Starting a quarter of a beat late puts the bells between the marimba notes.
    song.line(
        "C6 E6 G6 C7", 0.25, [](double hz, double) { return bell(hz, 0.6, 0.6); }, 0.12f, 0.5f);
    for (const char* n : {"C5", "E5", "G5", "C6"})
        song.add(brass(midiHz(noteNumber(n)), 1.2, 0.7), 3.0, 0.22f, 0.3f);
    song.add(bell(midiHz(noteNumber("C7")), 1.4, 0.7), 3.0, 0.3f, 0.5f);
    song.add(pizzicato(rng, midiHz(noteNumber("C3")), 0.6), 3.0, 0.8f, 0.1f);
    song.add(kick(0.3), 3.0, 0.6f, 0.0f);
    Buffer out = song.mix(1.0);
    return out;
}

}  // namespace

// A recipe marked Kind::Music must come from a Song built with loop = true, since its mastering
// adds no fades to hide a seam.
void addMusic(Bank& bank) {
    bank.push_back({"msound0", Kind::Jingle, titleJingle});
    bank.push_back({"music0", Kind::Music, kitchenMusic});
    bank.push_back({"music1", Kind::Music, endingMusic});
}

}  // namespace sfx
