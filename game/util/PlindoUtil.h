// Stateless helpers: an in-place shuffle by random swaps and a capture of the GPU picture into a bitmap
// (at once, or drawn now and read back later).
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/app/Random.h"
#include "engine/render/Bitmap.h"

namespace eng {
class RenderTexture;
class Stage;
}  // namespace eng

class PlindoUtil {
public:
    // n swaps of two positions picked independently (a position may be picked twice), n the list's length.
    // This is not a uniform shuffle; every draw goes through the game's one random source.
    template <class T>
    static void shuffle(std::vector<T>& list) {
        const size_t n = list.size();
        eng::Random& random = eng::Random::shared();
        for (size_t k = 0; k < n; ++k) {
            const size_t i = pick(random.next(), n), j = pick(random.next(), n);
            if (i != j) std::swap(list[i], list[j]);
        }
    }

    static constexpr int STAGE_W = 480, STAGE_H = 800;

    // An opaque width x height bitmap of the region (x, y, width, height) of the GPU picture, drawn so that
    // one stage unit covers one pixel, whatever the window's size. What lies outside the 480 x 800 stage
    // stays white. The classic layer is not in it. Without a renderer the bitmap is all white.
    static eng::Bitmap captureStage(eng::Stage& stage, int x, int y, int width, int height);
    // The first half of a capture, for reading back in a later frame (once the GPU has drawn it): the
    // stage drawn unscaled into `target` (STAGE_W x STAGE_H) over its background colour.
    static void drawStage(eng::Stage& stage, eng::RenderTexture& target);
    // The second half: the region (x, y, width, height) of the stage's picture read back from such a
    // target, opaque as the screen is; what lies outside the picture stays white.
    static eng::Bitmap region(const eng::Bitmap& picture, int x, int y, int width, int height);
    // Every pixel's alpha made full, as the screen is (the whole picture of such a target saved as it is).
    static void makeOpaque(eng::Bitmap& picture);

private:
    static size_t pick(double random, size_t n) {
        const size_t i = static_cast<size_t>(random * static_cast<double>(n));
        return i < n ? i : n - 1;
    }
};
