// The drawing canvas lives only while there is something to draw on: made when the ending starts (at the
// window's resolution), kept with its drawing while the child goes between decorating and the main
// buttons, restored after a lost device, and let go when the ending is over.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "tests/game/objects/common/EndingTestUtil.h"

using namespace ending_test;
namespace fs = std::filesystem;

namespace {

std::vector<char> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The canvas's picture on the classic layer (lowest there).
const eng::TextureSource* canvasPicture(GameHarness& h) {
    eng::Container& classic = h.app().classicStage();
    for (size_t i = 0; i < classic.numChildren(); ++i)
        if (auto* image = dynamic_cast<eng::Image*>(classic.childAt(i));
            image && image->name() == "DrawCanvas")
            return image->texture() ? image->texture()->source() : nullptr;
    return nullptr;
}

}  // namespace

TEST(CanvasLifetime, TheKitchensStationsHoldNoCanvas) {
    GameHarness::Options o;
    o.scene = 5;
    o.width = 1080;
    o.height = 1920;
    GameHarness h(o);
    h.advance(0.5);
    EXPECT_TRUE(h.get<DrawTest>(at("DrawTest")).canvas().empty())
        << "the ending's canvas, built with the kitchen";
    EXPECT_EQ(canvasPicture(h), nullptr);
}

TEST(CanvasLifetime, MadeWhenTheEndingStartsKeptWithItsDrawingThroughMainModeAndLetGoWithTheEnding) {
    GameHarness h{endingOptions(1080, 1920)};
    DrawTest& draw = h.get<DrawTest>(at("DrawTest"));
    h.advance(0.6);
    ASSERT_EQ(draw.canvas().width(), h.app().viewWidth()) << "the ending's entrance makes it";
    ASSERT_EQ(draw.canvas().height(), h.app().viewHeight());
    ASSERT_NE(canvasPicture(h), nullptr);
    const size_t before = h.app().graphics().uploadedBytes();

    h.tapOn(at("decoBtn"));
    h.advance(0.2);
    EXPECT_TRUE(draw.canvasShown());
    h.drag({100, 200}, {300, 220}, 0.2);
    const int painted = paintedPixels(draw.canvas());
    ASSERT_GT(painted, 0);

    // Main mode bakes the drawing and hides the canvas; decorating again finds the same drawing.
    h.tapOn(at("replayBtn"));
    h.advance(0.3);
    EXPECT_FALSE(draw.canvasShown());
    EXPECT_EQ(paintedPixels(draw.canvas()), painted);
    h.tapOn(at("decoBtn"));
    h.advance(0.2);
    EXPECT_TRUE(draw.canvasShown());
    EXPECT_EQ(paintedPixels(draw.canvas()), painted) << "the drawing outlives leaving decorating mode";

    // The ending is over: the canvas goes with it.
    h.tapOn(at("replayBtn"));
    h.advance(0.3);
    h.tapOn(at("replayBtn"));
    h.advance(0.3);
    EXPECT_TRUE(draw.canvas().empty());
    EXPECT_EQ(canvasPicture(h), nullptr);
    EXPECT_LE(
        h.app().graphics().uploadedBytes() + size_t(h.app().viewWidth()) * size_t(h.app().viewHeight()) * 4,
        before + 4 * 480 * 800)
        << "the canvas and what decorating made are let go";
}

TEST(CanvasLifetime, ADrawingOnTheCanvasSurvivesALostDevice) {
    GameHarness h{endingOptions(720, 1280)};
    DrawTest& draw = startDecorating(h);
    h.drag({100, 200}, {300, 420}, 0.2);
    ASSERT_GT(paintedPixels(draw.canvas()), 0);
    const fs::path dir = fs::temp_directory_path() / ("canvas_lifetime_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(h.app().saveScreenshot((dir / "before.png").string()));
    // The device reset leaves the canvas's texture undefined (here: blank).
    const eng::TextureSource* picture = canvasPicture(h);
    ASSERT_NE(picture, nullptr);
    eng::Bitmap blank(picture->width(), picture->height());
    ASSERT_EQ(SDL_UpdateTexture(picture->sdlTexture(), nullptr, blank.data(), blank.pitch()), 0);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_TRUE(h.app().graphics().handleEvent(reset));
    ASSERT_TRUE(h.app().saveScreenshot((dir / "after.png").string()));
    EXPECT_TRUE(fileBytes(dir / "before.png") == fileBytes(dir / "after.png"));
    std::error_code ec;
    fs::remove_all(dir, ec);
}
