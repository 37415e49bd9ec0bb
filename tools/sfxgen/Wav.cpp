// Minimal RIFF/WAVE writer and reader for 16-bit PCM.
#include "tools/sfxgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace sfx {

namespace {
// WAV fields are little-endian, so the low byte goes first whatever the host's byte order: 0x1234
// is stored as 34 12.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
std::uint32_t get32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, since a value of 128 or more shifted
    // by 24 would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

bool writeWav(const std::string& path, const Buffer& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, RATE);
    put32(out, RATE * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping happens before the narrowing to 16 bits, so an overshoot flattens instead of
        // wrapping to the opposite sign: 1.0 gives 32767 and is stored as 32766.
        const long v = std::clamp(std::lround(static_cast<double>(s) * 32767.0), -32766L, 32766L);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

std::optional<WavData> readWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavData w;
    int bits = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        const std::uint32_t len = get32(&d[pos + 4]);
        const unsigned char* body = &d[pos + 8];
        // A chunk that claims more bytes than remain rejects the file, which keeps the reads from
        // body within d.
        if (pos + 8 + len > d.size()) return std::nullopt;
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && len >= 16) {
            if (get16(body) != 1) return std::nullopt;
            w.channels = get16(body + 2);
            w.rate = static_cast<int>(get32(body + 4));
            bits = get16(body + 14);
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            // bits is still 0 until a "fmt " chunk has been parsed, so a data chunk that comes
            // first is refused here.
            if (bits != 16 || w.channels < 1) return std::nullopt;
            // Counts whole frames, dropping a partial one: 10 bytes of stereo give 2.
            const size_t count = len / (2 * w.channels);
            w.samples.resize(count);
            for (size_t i = 0; i < count; ++i)
                w.samples[i] = static_cast<std::int16_t>(get16(body + 2 * w.channels * i)) / 32768.0f;
            return w;
        }
        // Chunks are padded to even length but len excludes the pad byte: a len of 5 advances 14.
        pos += 8 + len + (len & 1);
    }
    return std::nullopt;
}

}  // namespace sfx
