// Mastering: brings every sound to the bank's common loudness and ceiling, with click-free edges.
#include "tools/sfxgen/Master.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

void removeMean(Buffer& b) {
    if (b.empty()) return;
    double sum = 0;
    for (float s : b) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(b.size()));
    for (float& s : b) s -= mean;
}

// Gain envelope that keeps |x * env| <= ceiling. The required gain is min-filtered over +-look and then
// averaged over +-look/2: every averaged value comes from windows that contain the sample, so the
// envelope never exceeds what the sample needs, yet it moves smoothly (no hard clipping).
void limit(Buffer& b, float ceiling, double lookSeconds, double releaseSeconds) {
    const int n = static_cast<int>(b.size());
    const int look = std::max(1, frames(lookSeconds));
    std::vector<float> need(n);
    for (int i = 0; i < n; ++i) {
        const float a = std::fabs(b[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0f;
    }
    std::vector<float> minimum(n);
    for (int i = 0; i < n; ++i) {
        float m = 1.0f;
        for (int j = std::max(0, i - look); j <= std::min(n - 1, i + look); ++j) m = std::min(m, need[j]);
        minimum[i] = m;
    }
    const int half = look / 2;
    std::vector<float> env(n);
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        int count = 0;
        for (int j = std::max(0, i - half); j <= std::min(n - 1, i + half); ++j, ++count) sum += minimum[j];
        env[i] = static_cast<float>(sum / count);
    }
    // Slow release: the gain comes back gradually after a reduction, which only ever lowers it further.
    const float step = 1.0f / static_cast<float>(std::max(1, frames(releaseSeconds)));
    for (int i = 1; i < n; ++i) env[i] = std::min(env[i], env[i - 1] + step);
    for (int i = 0; i < n; ++i) b[i] *= env[i];
}

void clampTo(Buffer& b, float ceiling) {
    for (float& s : b) s = std::clamp(s, -ceiling, ceiling);
}

// Gain that reaches the target RMS but asks the limiter for at most maxReductionDb on the peaks.
float levelGain(const Buffer& b, double targetDb, float ceiling, double maxReductionDb) {
    const double rms = std::max(1e-9, rmsOf(b));
    const double peak = std::max(1e-9, static_cast<double>(peakOf(b)));
    const double wanted = dbGain(targetDb) / rms;
    const double allowed = ceiling * dbGain(maxReductionDb) / peak;
    return static_cast<float>(std::min(wanted, allowed));
}

}  // namespace

void finishOneShot(Buffer& b, double targetRmsDb, double maxSeconds) {
    trimTail(b, 0.001f, 0.05);
    if (b.size() > static_cast<size_t>(frames(maxSeconds))) b.resize(frames(maxSeconds));
    removeMean(b);
    const float ceiling = static_cast<float>(dbGain(EFFECT_PEAK_DB));
    scale(b, levelGain(b, targetRmsDb, ceiling, 6.0));
    limit(b, ceiling, 0.002, 0.04);
    // Sparse sounds that stay under the target still reach the ceiling, so they read as loud.
    const float p = peakOf(b);
    if (p > 0 && p < ceiling * 0.7f) scale(b, ceiling * 0.7f / p);
    fadeIn(b, 0.0005);
    fadeOut(b, 0.005);
    clampTo(b, ceiling);
}

void finishLoop(Buffer& b, double targetRmsDb) {
    removeMean(b);
    const float ceiling = static_cast<float>(dbGain(EFFECT_PEAK_DB));
    scale(b, levelGain(b, targetRmsDb, ceiling, 0.0));
}

void finishMusic(Buffer& b) {
    removeMean(b);
    const float p = peakOf(b);
    if (p > 0) scale(b, static_cast<float>(dbGain(MUSIC_PEAK_DB)) / p);
}

}  // namespace sfx
