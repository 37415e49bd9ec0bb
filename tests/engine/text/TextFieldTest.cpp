// Text fields: layout (wrapping, line breaks, alignment) and the missing-font path.
#include "engine/text/TextField.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/AssetPath.h"
#include "engine/render/RenderTexture.h"

namespace fs = std::filesystem;

namespace {
// Checks how a text field measures and draws its text, against a temporary asset root that holds a
// single font. The fixture copies a system font there as TestFont.ttf and points the process-wide
// root at it, so the cases can ask for "TestFont" by name. Sizes are compared mainly with each
// other, since exact pixel values depend on the font; the last case renders to a texture and looks
// for ink.
const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextFieldTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(SYSTEM_FONT)) GTEST_SKIP() << "no test font";
        // One folder per process: ctest runs the cases of this fixture in parallel processes.
        dir = fs::temp_directory_path() / ("crumbelo_textfield_assets_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // A folder left by a killed run with the same process id may still hold the font; without
        // overwriting, the copy would throw.
        fs::copy_file(SYSTEM_FONT, dir / "TestFont.ttf", fs::copy_options::overwrite_existing);
        previousRoot = eng::AssetPath::root();
        eng::AssetPath::setRoot(dir.string());
    }
    // Also runs after a skipped SetUp, when both fields are still empty: the root stays as it was
    // and nothing is removed.
    void TearDown() override {
        if (!previousRoot.empty()) eng::AssetPath::setRoot(previousRoot);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string previousRoot;
};
}  // namespace

TEST_F(TextFieldTest, WrapsAtTheBoxWidthAndBreaksAtNewlines) {
    eng::TextField one(400, 100, "cutlet", "TestFont", 20);
    ASSERT_TRUE(one.fontFound());
    float lineHeight = one.textHeight();
    EXPECT_GT(one.textWidth(), 20);
    EXPECT_LT(one.textWidth(), 400);

    eng::TextField broken(400, 100, "cutlet\ncurry", "TestFont", 20);
    // The tolerance leaves room for line spacing, yet one or three lines would be a whole line
    // height off and fail.
    EXPECT_NEAR(broken.textHeight(), 2 * lineHeight, lineHeight * 0.3f);

    eng::TextField wrapped(60, 200, "pork cutlet with curry", "TestFont", 20);
    EXPECT_LE(wrapped.textWidth(), 60);
    // Two lines would fall short of 2.5 heights, so this asks for at least three.
    EXPECT_GE(wrapped.textHeight(), 2.5f * lineHeight);
}

TEST_F(TextFieldTest, ABoxOfNoWidthLaysTheTextOnOneLineAsWideAsTheText) {
    // How a line is measured (a wide box would make the text's picture as wide as the box).
    eng::TextField wide(2000, 100, "pork cutlet with curry", "TestFont", 20);
    eng::TextField none(0, 100, "pork cutlet with curry", "TestFont", 20);
    ASSERT_TRUE(none.fontFound());
    EXPECT_FLOAT_EQ(none.textWidth(), wide.textWidth());
    EXPECT_FLOAT_EQ(none.textHeight(), wide.textHeight()) << "one line, not wrapped";
    eng::TextField broken(0, 100, "cutlet\ncurry", "TestFont", 20);
    EXPECT_GT(broken.textHeight(), 1.5f * none.textHeight()) << "a newline still breaks the line";
}

TEST_F(TextFieldTest, ChangesOfTextAndFormatLayOutAgain) {
    eng::TextField f(400, 100, "a", "TestFont", 20);
    float w1 = f.textWidth();
    f.setText("a much longer line");
    EXPECT_GT(f.textWidth(), w1);
    float w2 = f.textWidth();
    f.setFontSize(40);
    EXPECT_GT(f.textWidth(), w2);
}

TEST_F(TextFieldTest, MissingFontDrawsNothingAndSaysSo) {
    eng::TextField f(100, 20, "hello", "NoSuchFont", 12);
    EXPECT_FALSE(f.fontFound());
    EXPECT_EQ(f.textWidth(), 0);
}

TEST_F(TextFieldTest, RightAlignedTextIsDrawnAtTheRightOfItsBox) {
    eng::AppOptions o;
    o.headless = true;
    // Declared before the field and the render texture, so it is destroyed after them.
    std::unique_ptr<eng::Application> app;
    try {
        app = std::make_unique<eng::Application>(o);
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    eng::TextField f(200, 40, "ok", "TestFont", 24, 0xFFFFFF);
    f.setHAlign(eng::HAlign::Right);
    eng::RenderTexture rt(200, 40);
    rt.draw(f);
    eng::Bitmap px = rt.readPixels();
    // True if any pixel in columns x0 to x1 - 1 has a low byte above 128, which passes over faint
    // glyph edges.
    auto inkIn = [&](int x0, int x1) {
        for (int y = 0; y < 40; ++y)
            for (int x = x0; x < x1; ++x)
                if ((px.pixel(x, y) & 0xFF) > 128) return true;
        return false;
    };
    EXPECT_TRUE(inkIn(150, 200));
    // Centred text would straddle column 100 and left-aligned text would start near 0, so either
    // would leave ink here.
    EXPECT_FALSE(inkIn(0, 100));
}
