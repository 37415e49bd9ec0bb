// 1,000 pen stamps into a 1080 x 1920 render texture in one frame (one pass), against a plain memcpy of
// the texture's bytes: what drawing on the canvas costs next to touching its memory once. Reports only.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureSource.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int W = 1080, H = 1920, STAMPS = 1000, ROUNDS = 30;

// The centre, 11.5, lies between the two middle pixels, which keeps the pen symmetric. d is the
// squared distance over the squared radius, so no root is needed: pixel (12, 12) has d = 0.003 and
// alpha 254, pixel (0, 11) has d = 0.92 and alpha 20, and the corners exceed 1 and stay clear.
eng::Bitmap pen() {  // a soft round pen, 24 px
    eng::Bitmap b(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            float dx = float(x) - 11.5f, dy = float(y) - 11.5f, d = (dx * dx + dy * dy) / (12.f * 12.f);
            b.setPixel(x, y, d < 1 ? 0x3060C000u | std::uint32_t((1 - d) * 255) : 0);
        }
    return b;
}
}  // namespace

int main() {
    for (bool software : {false, true}) {
        eng::AppOptions o;
        o.headless = true;
        o.forceSoftware = software;
        // Made anew for each renderer. The brush, stamp and canvas are declared after it, so they
        // are destroyed before it.
        std::unique_ptr<eng::Application> app;
        try {
            app = std::make_unique<eng::Application>(o);
        } catch (const std::exception& e) {
            std::printf("StampBench: no renderer (%s)\n", e.what());
            return 0;
        }
        auto brush = eng::Graphics::createTexture(pen());
        eng::Image stamp(brush->fullTexture());
        eng::RenderTexture canvas(W, H);
        auto round = [&](bool erase) {
            canvas.drawBundled([&] {
                for (int i = 0; i < STAMPS; ++i) {
                    // The moduli leave room for the 24 px pen: x stays within 0 to 1055 and y
                    // within 0 to 1895. Stamp 100 goes to (532, 1516).
                    stamp.setPosition(float((i * 37) % (W - 24)), float((i * 91) % (H - 24)));
                    if (erase)
                        canvas.erase(stamp);
                    else
                        canvas.draw(stamp);
                }
            });
            app->graphics().finish();
        };
        // Pen rounds come first, so the erasing works on a canvas that already has stamps.
        for (bool erase : {false, true}) {
            round(erase);  // warm-up
            // Both counters run on from round to round, so they are read after the warm-up and the
            // growth is divided by ROUNDS to give the figure per pass.
            int calls = canvas.drawCalls(), switches = canvas.targetSwitches();
            auto start = Clock::now();
            for (int r = 0; r < ROUNDS; ++r) round(erase);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / ROUNDS;
            std::printf(
                "StampBench (%s): %d %s stamps into %d x %d in one pass: %8.3f ms (%d draw call(s), %d "
                "target switch(es) per pass)\n",
                software ? "software renderer" : "GL renderer", STAMPS, erase ? "erase" : "pen", W, H, ms,
                (canvas.drawCalls() - calls) / ROUNDS, (canvas.targetSwitches() - switches) / ROUNDS);
        }
    }
    // 1080 * 1920 * 4 = 8,294,400 bytes. Both vectors are written when built, so their memory has
    // been touched before the clock starts.
    std::vector<std::uint8_t> a(size_t(W) * H * 4, 1), b(a.size());
    auto start = Clock::now();
    for (int r = 0; r < ROUNDS; ++r) {
        std::memcpy(b.data(), a.data(), a.size());
        // The index stays below ROUNDS, far inside both buffers.
        a[size_t(r)] = b[size_t(r) + 1];  // keeps the copies from being optimised away
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / ROUNDS;
    std::printf("StampBench: memcpy of the same %zu bytes: %8.3f ms\n", a.size(), ms);
    return 0;
}
