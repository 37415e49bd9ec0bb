// Checks of the generated bank for the sound designer: numbers per file and spectrogram pictures.
#pragma once
#include <string>

namespace sfx {

// Prints one line per WAV file in dir: length (ms), peak and RMS (dBFS), peak of the first 10 ms (dBFS),
// and the loop seam (last-to-first jump over the 99th-percentile step). Returns 0.
int printReport(const std::string& dir);
// Writes a log-frequency spectrogram of a WAV file as a grey PNG. Returns 0 on success.
int writeSpectrogram(const std::string& wavPath, const std::string& pngPath);

}  // namespace sfx
