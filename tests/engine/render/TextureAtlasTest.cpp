// Atlas XML: frames, trim frames, prefix order and the errors for broken descriptions.
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

using eng::TextureAtlas;

namespace {
// Shared by the tests that need a single sheet. It is built without a renderer, so no application
// has to run, and its 256 x 256 size is the limit that the bad rectangle in the error table is
// measured against.
eng::TextureSource source(eng::Bitmap(256, 256), false, nullptr);

// Answers the message of the error thrown while an atlas is built from `xml`, or an empty string
// when the build succeeds. Since an empty string contains none of the expected fragments, a broken
// description that is accepted fails its check too. Only std::runtime_error is caught; another
// exception type ends the test.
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
    // The knife is trimmed: 10 x 50 pixels on the sheet stand for a picture of 16 x 60. A frameX
    // of -3 and a frameY of -5 place those pixels 3 right and 5 down in it, so the offset has the
    // opposite sign of the attribute.
    const eng::Texture* knife = atlas.texture("knife0000");
    EXPECT_FLOAT_EQ(knife->width(), 16);  // the untrimmed size
    EXPECT_FLOAT_EQ(knife->height(), 60);
    EXPECT_FLOAT_EQ(knife->regionOffset().x, 3);
    EXPECT_FLOAT_EQ(knife->regionOffset().y, 5);
}

TEST(TextureAtlas, PrefixGivesFramesInNameOrder) {
    std::string xml = "<TextureAtlas>";
    // Listed out of order on purpose, so that the order checked below cannot come from the
    // description. "ab0000" shares the prefix "a" but not "a0", and "b0000" shares neither.
    for (const char* n : {"a0010", "a0009", "ab0000", "a0000", "b0000"})
        xml += std::string("<SubTexture name='") + n + "' x='0' y='0' width='1' height='1'/>";
    xml += "</TextureAtlas>";
    TextureAtlas atlas(&source, xml);
    EXPECT_EQ(atlas.names("a0"), (std::vector<std::string>{"a0000", "a0009", "a0010"}));
    auto frames = atlas.textures("a");
    ASSERT_EQ(frames.size(), 4u);
    // Pointers are compared: a prefix search and a lookup by name give the same texture object.
    // "a0010" comes before "ab0000" because '0' sorts before 'b'.
    EXPECT_EQ(frames[2], atlas.texture("a0010"));
    EXPECT_EQ(frames[3], atlas.texture("ab0000"));
    EXPECT_TRUE(atlas.textures("zzz").empty());
}

TEST(TextureAtlas, MissingFrameErrorNamesIt) {
    // An atlas without frames is a valid description, so the error comes from the lookup and not
    // from the build.
    TextureAtlas atlas(&source, "<TextureAtlas/>");
    try {
        atlas.texture("nextBtn0000");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nextBtn0000"), std::string::npos);
    }
    // The lookup for callers that can do without the frame: null where texture() throws.
    EXPECT_EQ(atlas.findTexture("nextBtn0000"), nullptr);
}

TEST(TextureAtlas, BrokenDescriptionsGiveClearErrors) {
    // Each description is paired with a fragment its error has to contain, which leaves the rest
    // of the wording free. The "outside" row reaches x = 250 + 10 = 260 on a sheet 256 wide.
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

TEST(TextureAtlas, SheetsAtTwiceTheResolutionGiveFramesInStageUnitsOverSeveralPages) {
    // The same two frames drawn at scale 2 and split over two sheets: rectangles in the descriptions are
    // sheet pixels, the frames measure as at scale 1 and each frame draws from its own sheet.
    eng::TextureSource first(eng::Bitmap(128, 128), false, nullptr),
        second(eng::Bitmap(64, 64), false, nullptr);
    first.setScale(2);
    second.setScale(2);
    TextureAtlas atlas(&first,
                       "<TextureAtlas><SubTexture name='dish0000' x='4' y='8' width='60' height='40'/>"
                       "<SubTexture name='knife0000' x='80' y='0' width='20' height='100' frameX='-6' "
                       "frameY='-10' frameWidth='32' frameHeight='120'/></TextureAtlas>");
    atlas.addPage(
        &second,
        "<TextureAtlas><SubTexture name='egg0000' x='2' y='2' width='30' height='50'/></TextureAtlas>");
    // Sheet pixels divided by the scale of 2: x 4 becomes 2, and 60 x 40 becomes 30 x 20.
    const eng::Texture* dish = atlas.texture("dish0000");
    EXPECT_FLOAT_EQ(dish->region().x, 2);
    EXPECT_FLOAT_EQ(dish->width(), 30);
    EXPECT_FLOAT_EQ(dish->height(), 20);
    // The trim values are divided as well: the 32 x 120 frame measures 16 x 60, and the offset of
    // 6 becomes 3.
    const eng::Texture* knife = atlas.texture("knife0000");
    EXPECT_FLOAT_EQ(knife->width(), 16);
    EXPECT_FLOAT_EQ(knife->height(), 60);
    EXPECT_FLOAT_EQ(knife->regionOffset().x, 3);
    const eng::Texture* egg = atlas.texture("egg0000");
    EXPECT_EQ(egg->source(), &second);
    EXPECT_FLOAT_EQ(egg->width(), 15);
    EXPECT_EQ(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.size(), 3u);
    // A frame on two sheets is a broken description, and a rectangle is checked against its own sheet.
    EXPECT_THROW(atlas.addPage(&second,
                               "<TextureAtlas><SubTexture name='dish0000' x='0' y='0' width='2' "
                               "height='2'/></TextureAtlas>"),
                 std::runtime_error);
    // A width of 100 would fit the first sheet (128) but not the second (64), so this throws only
    // if the page's own size is used.
    EXPECT_THROW(atlas.addPage(&second,
                               "<TextureAtlas><SubTexture name='big0000' x='0' y='0' width='100' "
                               "height='2'/></TextureAtlas>"),
                 std::runtime_error);
}

TEST(TextureAtlas, AFrameCopiedOnSheetsOfNamedViewsIsDrawnFromTheSheetOfTheViewInView) {
    // The dish lies on two sheets, each drawn for its own screens; the knife on one of them only.
    eng::TextureSource first(eng::Bitmap(128, 128), false, nullptr),
        second(eng::Bitmap(64, 64), false, nullptr), plain(eng::Bitmap(64, 64), false, nullptr);
    first.setScale(2);
    second.setScale(2);
    TextureAtlas atlas(&first,
                       "<TextureAtlas views='scene 10;scene 11'><SubTexture name='dish0000' x='4' y='8' "
                       "width='60' height='40'/><SubTexture name='knife0000' x='80' y='0' width='20' "
                       "height='100'/></TextureAtlas>");
    atlas.addPage(&second,
                  "<TextureAtlas views='scene 19'><SubTexture name='dish0000' x='2' y='2' width='60' "
                  "height='40'/></TextureAtlas>");
    // Names are counted, not copies: the dish on two sheets is one frame, the knife the other.
    EXPECT_EQ(atlas.size(), 2u);
    EXPECT_EQ(atlas.pageViews(0), (std::vector<std::string>{"scene 10", "scene 11"}));
    const eng::Texture* dish = atlas.texture("dish0000");
    const eng::Texture* knife = atlas.texture("knife0000");
    EXPECT_EQ(dish->source(), &first);  // the first sheet's copy until a view is shown
    // The result is the number of frames that changed sheet. Only the dish has a copy to move to.
    EXPECT_EQ(atlas.showView("scene 19"), 1);
    // The texture is changed in place, so whoever holds the pointer draws from the new sheet
    // without another lookup.
    EXPECT_EQ(atlas.texture("dish0000"), dish);  // the same pointer, now on the other sheet
    EXPECT_EQ(dish->source(), &second);
    EXPECT_FLOAT_EQ(dish->region().x, 1);
    EXPECT_FLOAT_EQ(dish->width(), 30);
    EXPECT_EQ(knife->source(), &first);
    EXPECT_EQ(atlas.showView("title"), 0);  // no sheet of the title's: the copy stays
    EXPECT_EQ(dish->source(), &second);
    // The second name in the first sheet's list selects that sheet just as the first one does.
    EXPECT_EQ(atlas.showView("scene 11"), 1);
    EXPECT_EQ(dish->source(), &first);
    EXPECT_FLOAT_EQ(dish->region().x, 2);
    // Both scenes belong to the first sheet, where the dish already is, so nothing moves.
    EXPECT_EQ(atlas.showView("scene 10"), 0);
    // A copy needs both sheets to name their views, and never lies twice on one sheet.
    EXPECT_THROW(atlas.addPage(&plain,
                               "<TextureAtlas><SubTexture name='knife0000' x='0' y='0' width='2' "
                               "height='2'/></TextureAtlas>"),
                 std::runtime_error);
    // This page does name its views and the egg is new to the atlas, so the name repeated within
    // the page is what is refused.
    EXPECT_THROW(atlas.addPage(&plain,
                               "<TextureAtlas views='scene 20'><SubTexture name='egg0000' x='0' y='0' "
                               "width='2' height='2'/><SubTexture name='egg0000' x='4' y='0' width='2' "
                               "height='2'/></TextureAtlas>"),
                 std::runtime_error);
}
