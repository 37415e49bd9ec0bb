// The asset registry's caching rules and its errors for names that are not there.
#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"

namespace {
// The registry's state is static and outlives a test, so it is cleared on both sides: before, so
// that earlier textures are not reused here, and after, so that a changed scale factor does not
// reach the next test.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::resetForTests(); }
    void TearDown() override { Assets::resetForTests(); }
};
}  // namespace

TEST_F(AssetsTest, AnAtlasIsBuiltOnceAndItsPictureUploadedOnce) {
    eng::TextureAtlas& first = Assets::getAtlas();
    // Taken after the first call, so the count already holds whatever that call made; from here it
    // must not grow.
    int made = Assets::texturesMade();
    eng::TextureAtlas& second = Assets::getAtlas();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Assets::texturesMade(), made);
    EXPECT_EQ(Assets::getTexture("AtlasTextureGame1"), first.source()->fullTexture());
    EXPECT_EQ(Assets::texturesMade(), made);
}

TEST_F(AssetsTest, XmlIsFreshEveryCallAndBitmapsAreShared) {
    auto a = Assets::getXml("StickerSheetXml");
    auto b = Assets::getXml("StickerSheetXml");
    // Both documents are still held here, so different addresses do mean two separate objects.
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->child("TextureAtlas"));
    EXPECT_EQ(&Assets::getBitmap("Bgmask_H"), &Assets::getBitmap("Bgmask_H"));
}

TEST_F(AssetsTest, ContentScaleFactorRoundsAndReleasesTextures) {
    // Halves round up (1.5 gives 2) and the result stops at 2 (3.0 gives 2).
    const std::vector<std::pair<double, int>> cases = {{1.4, 1}, {1.5, 2}, {1.0, 1}, {3.0, 2}, {0.5, 1}};
    for (const auto& [value, factor] : cases) {
        Assets::setContentScaleFactor(value);
        EXPECT_EQ(Assets::contentScaleFactor(), factor) << value;
    }
    const eng::Texture* before = Assets::getTexture("PopBg");
    int made = Assets::texturesMade();
    // The last case, 0.5, already left the factor at 1, so setting even an unchanged factor must
    // release the textures.
    Assets::setContentScaleFactor(1);
    Assets::getTexture("PopBg");
    EXPECT_EQ(Assets::texturesMade(), made + 1);  // released and made again
    (void)before;
}

TEST_F(AssetsTest, FramesByPrefixComeInNameOrder) {
    auto frames = Assets::getAtlas().names("dishMat");
    // A wrong count ends the test before the indexing below could run past the end.
    ASSERT_EQ(frames.size(), 20u);
    EXPECT_EQ(frames[9], "dishMat0009");
    EXPECT_EQ(frames[10], "dishMat0010");
}

TEST_F(AssetsTest, AMissingNameIsAnErrorThatNamesIt) {
    for (const std::string name : {"noSuchPicture", "AtlasTextureGame9"}) {
        try {
            Assets::getTexture(name);
            // Reached only when nothing was thrown.
            FAIL() << name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    try {
        Assets::getAtlas().texture("notAFrame0000");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("notAFrame0000"), std::string::npos) << e.what();
    }
}
