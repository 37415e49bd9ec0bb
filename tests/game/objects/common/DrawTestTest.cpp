// The drawing canvas: dots, continuous lines, stickers once per touch, several fingers, the tinted pen
// keeping the shape's soft edges, the 20-pixel eraser at any device size, and the copy at stage size.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/InputEvent.h"
#include "game/objects/common/ColorObj.h"
#include "tests/game/objects/common/EndingTestUtil.h"

using namespace ending_test;

namespace {

class DrawTestTest : public ::testing::Test {
protected:
    GameHarness h{endingOptions()};
};

}  // namespace

TEST_F(DrawTestTest, APenTapLeavesOneDotCentredWhereTheFingerWas) {
    DrawTest& draw = startDecorating(h);
    ASSERT_TRUE(draw.canvasShown());
    ASSERT_EQ(paintedPixels(draw.canvas()), 0);
    h.tap(200, 300);
    const eng::PixelRect dot = paintedBounds(draw.canvas());
    const int bw = draw.brush().width(), bh = draw.brush().height();
    EXPECT_LE(dot.w, bw);
    EXPECT_LE(dot.h, bh);
    EXPECT_GE(dot.w, bw - 4);  // the shape's soft rim may be empty at the very edge of its box
    EXPECT_NEAR(dot.x + dot.w / 2.0, 200, 1.5);
    EXPECT_NEAR(dot.y + dot.h / 2.0, 300, 1.5);
    // The default pen is red.
    EXPECT_EQ(draw.canvas().pixel(200, 300), 0xFF0000FFu);
}

TEST_F(DrawTestTest, AFastSwipeLeavesAContinuousLine) {
    DrawTest& draw = startDecorating(h);
    // Three touch events for 300 units: every canvas pixel between them still gets the pen.
    h.touch(0, eng::TouchPhase::Began, 80, 400);
    h.touch(0, eng::TouchPhase::Moved, 230, 420);
    h.touch(0, eng::TouchPhase::Moved, 380, 440);
    h.touch(0, eng::TouchPhase::Ended, 380, 440);
    for (int x = 80; x <= 380; ++x) {
        const int y = static_cast<int>(400 + (x - 80) * 40.0 / 300.0);
        ASSERT_EQ(draw.canvas().pixel(x, y) & 0xFF, 0xFFu) << "gap at x " << x;
    }
    const auto strokes = h.events("stroke");
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0]["phase"], "start");
    EXPECT_EQ(strokes[1]["phase"], "end");
}

TEST_F(DrawTestTest, TwoFingersDrawTwoLines) {
    DrawTest& draw = startDecorating(h);
    for (int step = 0; step <= 10; ++step) {
        const auto phase = step == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Moved;
        h.app().inject(eng::InputEvent::touch(0, phase, 100 + step * 20.f, 250));
        h.app().inject(eng::InputEvent::touch(1, phase, 100 + step * 20.f, 550));
        h.frames(1);
    }
    h.app().inject(eng::InputEvent::touch(0, eng::TouchPhase::Ended, 300, 250));
    h.app().inject(eng::InputEvent::touch(1, eng::TouchPhase::Ended, 300, 550));
    h.frames(1);
    for (int x = 100; x <= 300; x += 10) {
        EXPECT_EQ(draw.canvas().pixel(x, 250) & 0xFF, 0xFFu) << "first finger, x " << x;
        EXPECT_EQ(draw.canvas().pixel(x, 550) & 0xFF, 0xFFu) << "second finger, x " << x;
    }
}

TEST_F(DrawTestTest, AStickerIsStampedOncePerTouchAndDraggingAddsNothing) {
    DrawTest& draw = startDecorating(h);
    pick(h, "stickerBtn", 3);
    ASSERT_EQ(draw.type(), DrawTest::STICKER);
    ASSERT_EQ(draw.stickerIndex(), 3);
    h.drag({240, 300}, {400, 600}, 0.3);
    const eng::PixelRect one = paintedBounds(draw.canvas());
    EXPECT_LE(one.w, draw.brush().width());
    EXPECT_LE(one.h, draw.brush().height());
    EXPECT_NEAR(one.x + one.w / 2.0, 240, draw.brush().width() / 4.0);
    EXPECT_NEAR(one.y + one.h / 2.0, 300, draw.brush().height() / 4.0);
    // Stickers keep their own colours.
    std::set<std::uint32_t> colours;
    for (int y = one.y; y < one.y + one.h; ++y)
        for (int x = one.x; x < one.x + one.w; ++x)
            if ((draw.canvas().pixel(x, y) & 0xFF) == 0xFF) colours.insert(draw.canvas().pixel(x, y) >> 8);
    EXPECT_GT(colours.size(), 3u);

    // A second finger coming down while the first moves stamps its own sticker, once; moving adds nothing.
    h.touch(0, eng::TouchPhase::Began, 100, 560);
    const int first = paintedPixels(draw.canvas());
    EXPECT_GT(paintedPixels(draw.canvas(), 0, 500, 480, 800), 0);
    h.touch(1, eng::TouchPhase::Began, 380, 200);
    const int second = paintedPixels(draw.canvas());
    EXPECT_GT(second, first);
    EXPECT_GT(paintedPixels(draw.canvas(), 330, 150, 430, 250), 0);
    for (int k = 1; k <= 5; ++k) {
        h.touch(0, eng::TouchPhase::Moved, 100.f + k * 20, 560);
        h.touch(1, eng::TouchPhase::Moved, 380, 200.f + k * 20);
    }
    h.touch(0, eng::TouchPhase::Ended, 200, 560);
    h.touch(1, eng::TouchPhase::Ended, 380, 300);
    EXPECT_EQ(paintedPixels(draw.canvas()), second);
}

TEST_F(DrawTestTest, BlackPenKeepsTheShapesSoftAlphaAndAShapeChangeKeepsTheColour) {
    DrawTest& draw = startDecorating(h);
    pick(h, "drawBtn", 19);
    ASSERT_EQ(draw.color(), 0x000000u);
    pick(h, "penBtn", 6);  // an airbrush: soft all over
    EXPECT_EQ(draw.brushIndex(), 6);
    EXPECT_EQ(draw.color(), 0x000000u);
    const eng::Bitmap& brush = draw.brush().picture();
    std::set<int> alphas;
    for (int y = 0; y < brush.height(); ++y)
        for (int x = 0; x < brush.width(); ++x) {
            const std::uint32_t p = brush.pixel(x, y);
            if (p & 0xFF) {
                EXPECT_EQ(p >> 8, 0u) << "brush pixel " << x << "," << y << " is not black";
                alphas.insert(static_cast<int>(p & 0xFF));
            }
        }
    EXPECT_GT(alphas.size(), 20u);  // many levels of alpha, not a hard-edged mask
    h.tap(240, 400);
    const std::uint32_t centre = draw.canvas().pixel(240, 400);
    EXPECT_EQ(centre >> 8, 0u);
    EXPECT_GT(centre & 0xFF, 0u);
}

TEST_F(DrawTestTest, ThePalettesBackButtonKeepsTheToolSettings) {
    DrawTest& draw = startDecorating(h);
    pick(h, "drawBtn", 10);
    pick(h, "penBtn", 4);
    h.tapOn(at("drawBtn"));
    h.advance(0.1);
    ASSERT_FALSE(draw.canvasShown());  // baked while the palette is open
    h.tapOn(at("ColorObj/backBtn"));
    h.advance(0.2);
    EXPECT_TRUE(draw.canvasShown());
    EXPECT_EQ(draw.color(), ColorObj::colorList[10]);
    EXPECT_EQ(draw.brushIndex(), 4);
    EXPECT_FALSE(h.get(at("ColorObj")).visible());
}

TEST(DrawTestSizes, TheEraserClearsASquareOf20PixelsOnEveryDevice) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{480, 800}, Size{720, 1280}}) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        GameHarness h{endingOptions(s.w, s.h)};
        DrawTest& draw = startDecorating(h);
        ASSERT_EQ(draw.canvas().width(), s.w);
        pick(h, "penBtn", 4);  // the fattest round nib
        for (int k = 0; k < 4; ++k) h.drag({150, 380.f + k * 10}, {330, 380.f + k * 10}, 0.1);
        const float cx = 240, cy = 395;
        const int px = static_cast<int>(cx / draw.sx()), py = static_cast<int>(cy / draw.sy());
        ASSERT_EQ(paintedPixels(draw.canvas(), px - 15, py - 15, px + 15, py + 15), 30 * 30);
        h.tapOn(at("eraserBtn"));
        h.tap(cx, cy);
        // Exactly the square (x - 10, y - 10) to (x + 9, y + 9) is clear: not a disc, the same size here.
        EXPECT_EQ(paintedPixels(draw.canvas(), px - 10, py - 10, px + 10, py + 10), 0);
        EXPECT_EQ(paintedPixels(draw.canvas(), px - 11, py - 11, px + 11, py + 11), 22 * 22 - 20 * 20);
    }
}

TEST_F(DrawTestTest, TheCopyAtStageSizeHoldsTheDrawing) {
    DrawTest& draw = startDecorating(h);
    h.tap(100, 560);
    const eng::Bitmap copy = draw.getCanvas();
    EXPECT_EQ(copy.width(), 480);
    EXPECT_EQ(copy.height(), 800);
    EXPECT_EQ(copy.pixel(100, 560), 0xFF0000FFu);
    EXPECT_EQ(copy.pixel(300, 300) & 0xFF, 0u);
}

// A stroke cut short by leaving the app ends there: its end is logged, the finger's later moves draw
// nothing, and the next touch draws again.
TEST_F(DrawTestTest, AStrokeCancelledByLeavingTheAppEndsWhereItWas) {
    DrawTest& draw = startDecorating(h);
    h.touch(0, eng::TouchPhase::Began, 100, 300);
    h.touch(0, eng::TouchPhase::Moved, 150, 300);
    h.touch(0, eng::TouchPhase::Moved, 200, 300);
    h.background();
    auto strokes = h.events("stroke");
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[1]["phase"], "end");
    h.foreground();
    h.touch(0, eng::TouchPhase::Moved, 300, 300);
    h.touch(0, eng::TouchPhase::Moved, 380, 300);
    h.touch(0, eng::TouchPhase::Ended, 380, 300);
    EXPECT_EQ(draw.canvas().pixel(150, 300) & 0xFF, 0xFFu);
    EXPECT_EQ(paintedPixels(draw.canvas(), 260, 250, 480, 350), 0) << "the cancelled finger drew on";
    EXPECT_EQ(h.events("stroke").size(), 2u);
    h.drag({300, 500}, {380, 500}, 0.1);
    EXPECT_EQ(draw.canvas().pixel(340, 500) & 0xFF, 0xFFu);
    EXPECT_EQ(h.events("stroke").size(), 4u);
}

// Windows smaller than the stage, and larger: a stroke anywhere on the stage, the lower right included,
// draws instead of biting the cutlet below, and the saved picture is the whole 480 x 800 stage.
TEST(DrawTestSizes, AtAnyWindowSizeTheWholeStageDrawsAndTheSavedPictureIsTheWholeStage) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{320, 480}, Size{400, 700}, Size{480, 800}, Size{720, 1280}}) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        GameHarness h{endingOptions(s.w, s.h)};
        DrawTest& draw = startDecorating(h);
        const size_t bites = h.events("bite").size();
        // Lower right, over the plate (stage units), and upper left.
        h.drag({360, 560}, {450, 580}, 0.2, 1);
        h.drag({30, 40}, {90, 60}, 0.2, 1);
        EXPECT_EQ(h.events("bite").size(), bites) << "the stroke bit the cutlet";
        EXPECT_EQ(h.events("stroke").size(), 4u) << "two strokes, each started and ended";
        const int px = static_cast<int>(420 / draw.sx()), py = static_cast<int>(573 / draw.sy());
        EXPECT_GT(paintedPixels(draw.canvas(), px - 3, py - 3, px + 3, py + 3), 0);

        h.tapOn(at("replayBtn"));  // main mode: the drawing is baked
        h.advance(0.2);
        h.tapOn(at("photoBtn"));
        ASSERT_TRUE(waitForSaves(h));
        const auto saves = h.events("save");
        ASSERT_EQ(saves.size(), 1u);
        const eng::Bitmap saved = *eng::Bitmap::decode(
            h.fakes().storage.files.at(*h.fakes().storage.mapPhonePath(saves[0]["path"].get<std::string>())));
        ASSERT_EQ(saved.width(), 480);
        ASSERT_EQ(saved.height(), 800);
        for (auto [x, y] : {std::pair{420, 573}, {60, 50}}) {
            const std::uint32_t p = saved.pixel(x, y);
            EXPECT_GT(p >> 24, 0xC0u) << "the red stroke at " << x << ", " << y;
            EXPECT_LT((p >> 16) & 0xFF, 0x40u) << x << ", " << y;
        }
        // The lower right quarter shows the kitchen, not a blank.
        int white = 0, all = 0;
        for (int y = 480; y < 800; y += 4)
            for (int x = 320; x < 480; x += 4, ++all) white += saved.pixel(x, y) == 0xFFFFFFFFu;
        EXPECT_LT(white, all / 4);
    }
}

TEST(DrawTestSizes, OnALargeScreenStickersComeFromTheSheetAtTwiceTheResolutionSameSizeButSharper) {
    // 1080 x 1800 is 2.25 device pixels per stage unit: the sticker brush is made from the sheet drawn at
    // scale 2, as large on the stage as from the scale-1 sheet, with steeper edges.
    eng::Bitmap brushes[3];
    for (int scale : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        GameHarness::Options o = endingOptions(1080, 1800);
        o.contentScale = scale;
        GameHarness h{o};
        DrawTest& draw = startDecorating(h);
        pick(h, "stickerBtn", 3);
        ASSERT_EQ(draw.type(), DrawTest::STICKER);
        brushes[scale] = draw.brush().picture();
    }
    EXPECT_NEAR(brushes[2].width(), brushes[1].width(), 2);
    EXPECT_NEAR(brushes[2].height(), brushes[1].height(), 2);
    auto energy = [](const eng::Bitmap& b) {
        double sum = 0;
        for (int y = 0; y + 1 < b.height(); ++y)
            for (int x = 0; x + 1 < b.width(); ++x) {
                const double a = b.pixel(x, y) & 0xFF, dx = double(b.pixel(x + 1, y) & 0xFF) - a,
                             dy = double(b.pixel(x, y + 1) & 0xFF) - a;
                sum += dx * dx + dy * dy;
            }
        return sum / (double(b.width()) * b.height());
    };
    EXPECT_GT(energy(brushes[2]), energy(brushes[1]) * 1.2);
}
