// The drawing canvas at 1080 x 1920 device pixels: a full-screen pen stroke (corner to corner, one stamp
// per canvas pixel of travel, as the canvas stamps it) against memcpy of the same bytes to the same places,
// in the same run. Brushes: the pen shapes of the game's sheet at that device's scale. Reports; never
// asserts. Usage: CanvasBench [assets folder [pen names...]] (default: the assets beside the program and
// four pens). CRUMBELO_VECTORS=base or avx2 measures a narrower kind of blending than the machine's widest.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/BitmapBrush.h"
#include "engine/render/BitmapOps.h"

namespace {

constexpr int W = 1080, H = 1920, RUNS = 15;
constexpr float SX = 480.f / W;

using Clock = std::chrono::steady_clock;

struct Stamp {
    int left, top;
};

// The stamp positions of one stroke from (x0, y0) to (x1, y1): n + 2 of them, as the canvas makes them.
std::vector<Stamp> strokeStamps(int x0, int y0, int x1, int y1, int bw, int bh) {
    std::vector<Stamp> out;
    const int dx = x1 - x0, dy = y1 - y0, ax = std::abs(dx), ay = std::abs(dy), n = std::max(ax, ay);
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    int x = x0, y = y0, ex = 0, ey = 0;
    for (int i = 0; i < n + 2; ++i) {
        out.push_back(
            {static_cast<int>(std::floor(x - bw * 0.5)), static_cast<int>(std::floor(y - bh * 0.5))});
        ex += ax, ey += ay;
        if (ex > n) ex -= n, x += sx;
        if (ey > n) ey -= n, y += sy;
    }
    return out;
}

// The brush of a pen shape at this canvas's scale, tinted red, as the canvas makes it.
eng::BitmapBrush penBrush(const eng::Bitmap& sheet, const pugi::xml_document& xml, const std::string& name) {
    for (pugi::xml_node n : xml.document_element().children("SubTexture")) {
        if (name != n.attribute("name").as_string()) continue;
        eng::PixelRect r{n.attribute("x").as_int(), n.attribute("y").as_int(), n.attribute("width").as_int(),
                         n.attribute("height").as_int()};
        eng::Bitmap part = eng::BitmapOps::copyRegion(sheet, r);
        eng::Bitmap brush(static_cast<int>(r.w / SX), static_cast<int>(r.h / SX));
        eng::BitmapOps::drawScaled(brush, part, 1 / SX, 1 / SX, true);
        for (size_t i = 0; i < brush.pixels().size(); i += 4)
            if (brush.data()[i + 3]) brush.data()[i] = 255, brush.data()[i + 1] = 0, brush.data()[i + 2] = 0;
        return eng::BitmapBrush(std::move(brush));
    }
    return {};
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "";
    if (dir.empty()) {
        std::string self = argv[0];
        dir = (self.find('/') == std::string::npos ? std::string(".") : self.substr(0, self.rfind('/'))) +
              "/assets";
    }
    auto sheet = eng::Bitmap::load(dir + "/StickerSheetImage.png");
    pugi::xml_document xml;
    if (!sheet || !xml.load_file((dir + "/StickerSheetXml.xml").c_str())) {
        std::fprintf(stderr, "CanvasBench: no sticker sheet in %s\n", dir.c_str());
        return 1;
    }

    std::printf("canvas %d x %d, full-screen stroke (0,0)-(%d,%d), median of %d runs\n", W, H, W - 1, H - 1,
                RUNS);
    std::printf("%-12s %-11s %7s %7s %10s %10s %10s %10s %7s\n", "brush", "over", "px", "stamps", "stroke ms",
                "memcpy ms", "ns/stamp", "ns/copy", "ratio");
    std::vector<std::string> names(argv + std::min(argc, 2), argv + argc);
    if (names.empty()) names = {"penObj0000", "penObj0004", "penObj0006", "penObj0013"};
    // What the stroke is drawn over: nothing, an opaque blue (the plain mix) and a half-transparent blue
    // (both partly transparent: the blend that divides).
    struct Ground {
        const char* name;
        std::uint32_t pixel;
    };
    const Ground grounds[] = {{"empty", 0u}, {"opaque", 0xFFFF0000u}, {"half", 0x80FF0000u}};
    for (const std::string& name : names)
        for (const Ground& ground : grounds) {
            const eng::BitmapBrush brush = penBrush(*sheet, xml, name);
            const std::vector<Stamp> stamps = strokeStamps(0, 0, W - 1, H - 1, brush.width(), brush.height());
            eng::Bitmap canvas(W, H);
            std::vector<double> strokeMs, copyMs;
            for (int run = 0; run < RUNS; ++run) {
                auto* words = reinterpret_cast<std::uint32_t*>(canvas.data());
                std::fill(words, words + static_cast<size_t>(W) * H, ground.pixel);
                auto t0 = Clock::now();
                for (const Stamp& s : stamps) brush.stamp(canvas, s.left, s.top);
                auto t1 = Clock::now();
                // The same bytes to the same rows: each stamp's rectangle copied row by row, clipped alike.
                const eng::Bitmap& pic = brush.picture();
                for (const Stamp& s : stamps) {
                    eng::PixelRect r =
                        eng::PixelRect{s.left, s.top, pic.width(), pic.height()}.intersected({0, 0, W, H});
                    for (int y = r.y; y < r.y + r.h; ++y)
                        std::memcpy(
                            canvas.data() + static_cast<size_t>(y) * canvas.pitch() + r.x * 4,
                            pic.data() + static_cast<size_t>(y - s.top) * pic.pitch() + (r.x - s.left) * 4,
                            static_cast<size_t>(r.w) * 4);
                }
                auto t2 = Clock::now();
                strokeMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                copyMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            }
            const double s = medianOf(strokeMs), c = medianOf(copyMs);
            const double n = static_cast<double>(stamps.size());
            std::printf("%-12s %-11s %3dx%-3d %7zu %10.2f %10.2f %10.0f %10.0f %6.2fx\n", name.c_str(),
                        ground.name, brush.width(), brush.height(), stamps.size(), s, c, s * 1e6 / n,
                        c * 1e6 / n, s / c);
        }
    return 0;
}
