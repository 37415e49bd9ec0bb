// sfxgen: synthesises every sound and music of the game into WAV files named after their assets.
//   sfxgen OUT_DIR                 write the whole bank (deterministic: same files on every run)
//   sfxgen --check DIR             print length, peak, RMS, start level and loop seam of each file
//   sfxgen --spectrogram IN OUT    draw a WAV file's spectrogram as a PNG picture
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sfxgen/Master.h"
#include "tools/sfxgen/Recipe.h"
#include "tools/sfxgen/SoundCheck.h"
#include "tools/sfxgen/Wav.h"

namespace {

sfx::Bank fullBank() {
    sfx::Bank bank;
    sfx::addKitchenTools(bank);
    sfx::addFoods(bank);
    sfx::addVoices(bank);
    sfx::addUi(bank);
    sfx::addMusic(bank);
    return bank;
}

int generate(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const sfx::Recipe& r : fullBank()) {
        sfx::Rng rng(sfx::seedFor(r.name.c_str()));
        sfx::Buffer b = r.make(rng);
        switch (r.kind) {
            case sfx::Kind::Effect:
                sfx::finishOneShot(b, sfx::EFFECT_RMS_DB + r.trimDb, 1.5);
                break;
            case sfx::Kind::Jingle:
                sfx::finishOneShot(b, sfx::EFFECT_RMS_DB - 2.0 + r.trimDb, 5.0);
                break;
            case sfx::Kind::Loop:
                sfx::finishLoop(b, sfx::EFFECT_RMS_DB + r.trimDb);
                break;
            case sfx::Kind::Music:
                sfx::finishMusic(b);
                break;
        }
        const std::filesystem::path file = dir / (r.name + ".wav");
        if (!sfx::writeWav(file.string(), b)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") return sfx::printReport(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--spectrogram") return sfx::writeSpectrogram(argv[2], argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUT_DIR | --check DIR | --spectrogram IN.wav OUT.png\n");
        return 2;
    }
    return generate(argv[1]);
}
