// Atlas XML: frames, trim frames, prefix order and the errors for broken descriptions.
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

using eng::TextureAtlas;

namespace {
eng::TextureSource source(eng::Bitmap(256, 256), false, nullptr);

std::string errorOf(const std::string& xml) {
    try {
        TextureAtlas atlas(&source, xml);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(TextureAtlas, FramesAndTrimFrames) {
    TextureAtlas atlas(
        &source,
        "<TextureAtlas imagePath='a.png'>"
        "<SubTexture name='dish0000' x='2' y='4' width='30' height='20'/>"
        "<SubTexture name='knife0000' x='40' y='0' width='10' height='50' frameX='-3' frameY='-5' "
        "frameWidth='16' frameHeight='60'/>"
        "</TextureAtlas>");
    const eng::Texture* dish = atlas.texture("dish0000");
    EXPECT_FLOAT_EQ(dish->region().x, 2);
    EXPECT_FLOAT_EQ(dish->width(), 30);
    const eng::Texture* knife = atlas.texture("knife0000");
    EXPECT_FLOAT_EQ(knife->width(), 16);  // the untrimmed size
    EXPECT_FLOAT_EQ(knife->height(), 60);
    EXPECT_FLOAT_EQ(knife->regionOffset().x, 3);
    EXPECT_FLOAT_EQ(knife->regionOffset().y, 5);
}

TEST(TextureAtlas, PrefixGivesFramesInNameOrder) {
    std::string xml = "<TextureAtlas>";
    for (const char* n : {"a0010", "a0009", "ab0000", "a0000", "b0000"})
        xml += std::string("<SubTexture name='") + n + "' x='0' y='0' width='1' height='1'/>";
    xml += "</TextureAtlas>";
    TextureAtlas atlas(&source, xml);
    EXPECT_EQ(atlas.names("a0"), (std::vector<std::string>{"a0000", "a0009", "a0010"}));
    auto frames = atlas.textures("a");
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2], atlas.texture("a0010"));
    EXPECT_EQ(frames[3], atlas.texture("ab0000"));
    EXPECT_TRUE(atlas.textures("zzz").empty());
}

TEST(TextureAtlas, MissingFrameErrorNamesIt) {
    TextureAtlas atlas(&source, "<TextureAtlas/>");
    try {
        atlas.texture("nextBtn0000");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nextBtn0000"), std::string::npos);
    }
    EXPECT_EQ(atlas.findTexture("nextBtn0000"), nullptr);
}

TEST(TextureAtlas, BrokenDescriptionsGiveClearErrors) {
    const std::pair<const char*, const char*> table[] = {
        {"<TextureAtlas><SubTexture name='a' x='0'", "malformed"},
        {"<Atlas/>", "<TextureAtlas>"},
        {"<TextureAtlas><SubTexture x='0' y='0' width='1' height='1'/></TextureAtlas>", "no name"},
        {"<TextureAtlas><SubTexture name='pot' x='0' y='0' height='1'/></TextureAtlas>",
         "'pot' has no width"},
        {"<TextureAtlas><SubTexture name='pot' x='zero' y='0' width='1' height='1'/></TextureAtlas>",
         "bad x"},
        {"<TextureAtlas><SubTexture name='pot' x='250' y='0' width='10' height='1'/></TextureAtlas>",
         "outside"},
        {"<TextureAtlas><SubTexture name='p' x='0' y='0' width='1' height='1'/>"
         "<SubTexture name='p' x='0' y='0' width='1' height='1'/></TextureAtlas>",
         "twice"},
    };
    for (auto [xml, mention] : table) {
        SCOPED_TRACE(xml);
        std::string err = errorOf(xml);
        EXPECT_NE(err.find(mention), std::string::npos) << err;
    }
}
