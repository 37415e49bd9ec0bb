// Listening by numbers: a table of each file's level figures, and a spectrogram picture writer
// (uncompressed PNG, so no image library is needed).
#include "tools/sfxgen/SoundCheck.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/sfxgen/Wav.h"

namespace sfx {

namespace {

// The floor keeps the logarithm finite: pure silence reads as -180 dB.
double toDb(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

// Largest |x[i+1]-x[i]| relative to the 99th percentile of all steps: about 1 or less means the jump from
// the last sample back to the first is an ordinary step.
double seamRatio(const Buffer& s) {
    if (s.size() < 2) return 0.0;
    // n samples have n - 1 inner steps. The wrap from last to first is left out, as it is the one
    // being judged.
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
    // nth_element puts the value a full sort would have at this index in place without sorting the
    // rest. With 1000 steps that is index 990, and the index stays below the size for any
    // non-empty list.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    // The floor avoids dividing by zero on a silent or constant buffer.
    const float p99 = std::max(1e-6f, steps[steps.size() * 99 / 100]);
    // A wrap jump of 0.02 against a 99th-percentile step of 0.01 gives 2.00, a seam twice as steep
    // as nearly all other steps.
    return std::fabs(s.front() - s.back()) / p99;
}

// In-place forward radix-2 transform. The length must be a power of two, and the result is not
// scaled, so the caller divides.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Reorders the input by reversed index bits. j counts in step with i but carries from the top
    // bit down: for n = 8 it goes 4, 2, 6 and so on. Swapping only when i < j stops a pair from
    // being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into longer ones, doubling each pass. Both inputs are
    // copied to u and v first because the outputs overwrite them.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -TWO_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v, a[i + k + len / 2] = u - v;
            }
        }
    }
}

std::uint32_t crc32(const std::vector<std::uint8_t>& d, size_t from) {
    std::uint32_t c = 0xffffffffu;
    for (size_t i = from; i < d.size(); ++i) {
        c ^= d[i];
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void be32(std::vector<std::uint8_t>& d, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The length field counts the body alone, whereas the CRC covers the tag and the body. tag must
// have at least four characters.
void chunk(std::vector<std::uint8_t>& out, const char* tag, const std::vector<std::uint8_t>& body) {
    be32(out, static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> c(tag, tag + 4);
    c.insert(c.end(), body.begin(), body.end());
    out.insert(out.end(), c.begin(), c.end());
    be32(out, crc32(c, 0));
}

// Grey-scale PNG with stored (uncompressed) deflate blocks.
bool writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& grey) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        // PNG wants a filter type before each row; 0 means the pixels are stored as they are.
        raw.push_back(0);
        raw.insert(raw.end(), grey.begin() + static_cast<long>(y) * w,
                   grey.begin() + static_cast<long>(y + 1) * w);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    for (size_t pos = 0; pos < raw.size();) {
        // A stored block has a 16-bit length, so larger data is split. A 1200 by 256 picture has
        // 1201 * 256 = 307456 bytes and takes five blocks, the last of 45316.
        const size_t len = std::min<size_t>(65535, raw.size() - pos);
        // Marks the final block. The length follows low byte first, then its complement, unlike
        // the big-endian fields elsewhere in PNG.
        z.push_back(pos + len == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(len & 0xff));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        z.push_back(static_cast<std::uint8_t>(~len & 0xff));
        z.push_back(static_cast<std::uint8_t>((~len >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + len));
        pos += len;
    }
    std::uint32_t a = 1, b = 0;
    // Adler-32 runs over the unpacked rows, not the blocks, and b must use the a just updated.
    for (std::uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    be32(z, (b << 16) | a);
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, static_cast<std::uint32_t>(w));
    be32(ihdr, static_cast<std::uint32_t>(h));
    // Eight bits per pixel, greyscale, then default compression and filtering, no interlacing.
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace

int printReport(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".wav") files.push_back(e.path());
    // Directory order is unspecified; sorting makes two reports comparable line by line.
    std::sort(files.begin(), files.end());
    std::printf("%-26s %8s %7s %7s %8s %6s\n", "name", "ms", "peak", "rms", "first10", "seam");
    for (const auto& p : files) {
        const auto w = readWav(p.string());
        if (!w) {
            std::printf("%-26s unreadable\n", p.stem().string().c_str());
            continue;
        }
        // A value far below the peak column points to a slow or late start.
        float first = 0;
        for (size_t i = 0; i < std::min<size_t>(w->samples.size(), frames(0.01)); ++i)
            first = std::max(first, std::fabs(w->samples[i]));
        std::printf("%-26s %8.0f %7.1f %7.1f %8.1f %6.2f\n", p.stem().string().c_str(),
                    1000.0 * static_cast<double>(w->samples.size()) / w->rate, toDb(peakOf(w->samples)),
                    toDb(rmsOf(w->samples)), toDb(first), seamRatio(w->samples));
    }
    return 0;
}

int writeSpectrogram(const std::string& wavPath, const std::string& pngPath) {
    const auto w = readWav(wavPath);
    if (!w) {
        std::fprintf(stderr, "cannot read %s\n", wavPath.c_str());
        return 1;
    }
    // N has to remain a power of two for fft.
    constexpr int N = 1024, HEIGHT = 256;
    // Long files are held to about 1200 columns: 480000 samples give a hop of 400. Short ones stop
    // at 64, so 6400 samples give 100 columns.
    const int hop = std::max<int>(64, static_cast<int>(w->samples.size() / 1200));
    const int width = std::max(1, static_cast<int>(w->samples.size()) / hop);
    std::vector<std::uint8_t> grey(static_cast<size_t>(width) * HEIGHT, 0);
    std::vector<std::complex<double>> a(N);
    for (int x = 0; x < width; ++x) {
        for (int k = 0; k < N; ++k) {
            const size_t i = static_cast<size_t>(x) * hop + k;
            const double s = i < w->samples.size() ? w->samples[i] : 0.0;
            // The Hann window fades both ends of the slice, which keeps a strong tone from
            // smearing over the other rows. Slices reaching past the end are filled with zeros.
            a[k] = s * (0.5 - 0.5 * std::cos(TWO_PI * k / N));
        }
        fft(a);
        for (int y = 0; y < HEIGHT; ++y) {
            // Logarithmic frequency axis, 40 Hz at the bottom to 20 kHz at the top.
            const double hz = 40.0 * std::pow(500.0, static_cast<double>(y) / (HEIGHT - 1));
            // The cap matters at low sample rates: at 22050 Hz the top row would ask for bin 928,
            // and 511 is used instead.
            const int bin = std::min(N / 2 - 1, static_cast<int>(hz * N / w->rate));
            // A full-scale sine peaks at N / 4 after the window, so the division makes it read
            // about 0 dB.
            const double db = toDb(std::abs(a[bin]) / (N / 4));
            // Maps -90 dB to black and 0 dB to white; -45 dB becomes 127.
            const int v = std::clamp(static_cast<int>((db + 90.0) * 255.0 / 90.0), 0, 255);
            // Rows are stored from the top, so y is flipped to put low frequencies at the bottom.
            grey[static_cast<size_t>(HEIGHT - 1 - y) * width + x] = static_cast<std::uint8_t>(v);
        }
    }
    return writePng(pngPath, width, HEIGHT, grey) ? 0 : 1;
}

}  // namespace sfx
