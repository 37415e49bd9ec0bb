// Where the stage lies in a window: stretched or letterboxed, the pictures' scale, the window that fits.
#include "engine/app/StageView.h"

#include <gtest/gtest.h>

namespace {
constexpr float W = 480, H = 800;
}

TEST(StageView, StretchedOrKeptInItsShape) {
    struct Case {
        int w, h;
        bool keep;
        eng::Rect area;
    };
    const Case cases[] = {
        {480, 800, true, {0, 0, 480, 800}},  // the stage's own shape: nothing changes
        {480, 800, false, {0, 0, 480, 800}},
        {1080, 2400, true, {0, 300, 1080, 1800}},  // a 20:9 phone: bars above and below
        {1080, 2400, false, {0, 0, 1080, 2400}},   // the phone's stretch
        {1366, 768, true, {452, 0, 461, 768}},  // wider than the stage: bars left and right (460.8 → 461)
        {1080, 1920, true, {0, 60, 1080, 1800}},
        {481, 800, true, {0, 0, 480, 800}},  // one pixel to spare: it goes to the right
        {1, 1, true, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        eng::StageView v = eng::StageView::fit(c.w, c.h, W, H, c.keep);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.keep ? " keep" : " stretch"));
        EXPECT_FLOAT_EQ(v.area().x, c.area.x);
        EXPECT_FLOAT_EQ(v.area().y, c.area.y);
        EXPECT_FLOAT_EQ(v.area().width, c.area.width);
        EXPECT_FLOAT_EQ(v.area().height, c.area.height);
        EXPECT_EQ(v.letterboxed(), c.area.x > 0 || c.area.y > 0);
        if (c.keep && c.w > 1) {
            EXPECT_NEAR(v.scaleX(), v.scaleY(), 0.005f) << "kept in its shape";
        }
    }
}

TEST(StageView, TouchesMapThroughTheLetterboxExactly) {
    eng::StageView v = eng::StageView::fit(1080, 2400, W, H, true);
    const struct {
        eng::Point device, stage;
        bool onStage;
    } cases[] = {
        {{0, 300}, {0, 0}, true},
        {{540, 1200}, {240, 400}, true},
        {{1079, 2099}, {1079 / 2.25f, 1799 / 2.25f}, true},
        {{540, 299}, {240, -1 / 2.25f}, false},  // the top bar
        {{540, 2100}, {240, 800}, false},        // the bottom bar
    };
    for (const auto& c : cases) {
        eng::Point p = v.toStage(c.device);
        EXPECT_NEAR(p.x, c.stage.x, 1e-3);
        EXPECT_NEAR(p.y, c.stage.y, 1e-3);
        EXPECT_EQ(v.onStage(c.device), c.onStage) << c.device.x << "," << c.device.y;
        // And back: the stage matrix puts the stage point where the finger was.
        eng::Point back = v.stageMatrix().transformPoint(p);
        EXPECT_NEAR(back.x, c.device.x, 1e-3);
        EXPECT_NEAR(back.y, c.device.y, 1e-3);
    }
    eng::StageView s = eng::StageView::fit(1080, 2400, W, H, false);
    EXPECT_NEAR(s.toStage({540, 1200}).y, 400, 1e-3);
    EXPECT_NEAR(s.toStage({540, 300}).y, 100, 1e-3) << "stretched, the whole window is the stage";
}

TEST(StageView, PicturesAtTwiceTheResolutionFromOneAndAHalfDevicePixelsPerUnit) {
    const struct {
        int w, h;
        bool keep;
        int scale;
    } cases[] = {
        {480, 800, true, 1},
        {719, 1199, true, 1},
        {720, 1200, true, 2},
        {1080, 1920, true, 2},
        {320, 480, true, 1},
        {2160, 3840, true, 2},
        {480, 1200, false, 2},  // stretched: the larger axis
                                // (1.5) decides
        {700, 800, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::StageView::fit(c.w, c.h, W, H, c.keep).contentScale(), c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(eng::StageView::contentScaleFor(1.49f), 1);
    EXPECT_EQ(eng::StageView::contentScaleFor(1.5f), 2);
}

TEST(StageView, TheLargestWindowOfTheStagesShapeFitsTheUsableArea) {
    const struct {
        int uw, uh, bw, bh;
        eng::PixelSize size;
    } cases[] = {
        {1366, 740, 0, 37, {421, 703}},  // a 1366 x 768 screen with a panel, and a title bar
        {1920, 1050, 2, 30, {612, 1020}},
        {2160, 3840, 0, 0, {2160, 3600}},  // a tall screen: the width decides
        {100, 10, 0, 20, {1, 1}},          // never nothing
    };
    for (const auto& c : cases) {
        eng::PixelSize s = eng::StageView::largestWindow(c.uw, c.uh, c.bw, c.bh, W, H);
        EXPECT_EQ(s.width, c.size.width) << c.uw << "x" << c.uh;
        EXPECT_EQ(s.height, c.size.height) << c.uw << "x" << c.uh;
        EXPECT_LE(s.width + c.bw, std::max(c.uw, 1 + c.bw));
        EXPECT_LE(s.height + c.bh, std::max(c.uh, 1 + c.bh));
    }
}
