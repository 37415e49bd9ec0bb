// A sliced picture: corners at their own size wherever it is stretched, edges and middle stretched, one
// texture's parts side by side, and corners squeezed evenly when the size leaves no room for two.
#include "engine/display/SlicedImage.h"

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSource.h"

namespace {

struct Part {
    eng::Rect place, region;
};

Part part(eng::SlicedImage& s, size_t i) {
    auto* image = static_cast<eng::Image*>(s.childAt(i));
    return {{image->x(), image->y(), image->textureWidth(), image->textureHeight()},
            image->texture()->region()};
}

void expectRect(const eng::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

}  // namespace

TEST(SlicedImageTest, CornersKeepTheirSizeAndEdgesAndMiddleStretch) {
    eng::TextureSource source{eng::Bitmap(64, 48), false, nullptr};
    eng::SlicedImage sliced(source.fullTexture(), 16);
    ASSERT_EQ(sliced.numChildren(), 9u);
    sliced.setSize(300, 100);
    // Rows top to bottom, columns left to right: where each part lies and which texels it shows.
    const float px[4] = {0, 16, 284, 300}, py[4] = {0, 16, 84, 100};
    const float tx[4] = {0, 16, 48, 64}, ty[4] = {0, 16, 32, 48};
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col) {
            SCOPED_TRACE("part " + std::to_string(row) + "," + std::to_string(col));
            const Part p = part(sliced, row * 3 + col);
            expectRect(p.place, px[col], py[row], px[col + 1] - px[col], py[row + 1] - py[row]);
            expectRect(p.region, tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            EXPECT_EQ(static_cast<eng::Image*>(sliced.childAt(row * 3 + col))->texture()->source(), &source);
        }
    expectRect(sliced.bounds(nullptr), 0, 0, 300, 100);
}

TEST(SlicedImageTest, ASizeBelowTwoInsetsSqueezesTheCornersEvenlyAndHidesTheEmptyParts) {
    eng::TextureSource source{eng::Bitmap(64, 48), false, nullptr};
    eng::SlicedImage sliced(source.fullTexture(), 16);
    expectRect(sliced.bounds(nullptr), 0, 0, 64, 48);  // the texture's own size at first
    sliced.setSize(20, 32);                            // a pill's height of exactly two insets: no middle row
    expectRect(part(sliced, 0).place, 0, 0, 10, 16);
    expectRect(part(sliced, 2).place, 10, 0, 10, 16);
    expectRect(part(sliced, 8).place, 10, 16, 10, 16);
    for (size_t i : {1u, 3u, 4u, 5u, 7u}) EXPECT_FALSE(sliced.childAt(i)->visible()) << i;
    expectRect(sliced.bounds(nullptr), 0, 0, 20, 32);
}
