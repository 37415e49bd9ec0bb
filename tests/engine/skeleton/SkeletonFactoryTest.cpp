// Pictures come from the factory's atlases: checked by name, switched by keys, centred by default.
#include "engine/skeleton/SkeletonFactory.h"

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"

namespace {

// Checks how bones get their pictures from an atlas registered with the factory. A blank texture
// with two named regions of different size serves as the atlas, and the tests compare a bone's
// texture and pivot with those regions. Whether the atlas is added before or after parsing decides
// which call reports a missing picture.
std::unique_ptr<eng::TextureAtlas> atlas() {
    return std::make_unique<eng::TextureAtlas>(eng::Graphics::createTexture(eng::Bitmap(64, 64)),
                                               R"(<TextureAtlas imagePath="x.png">
      <SubTexture name="eyeOpen0000" x="0" y="0" width="20" height="10"/>
      <SubTexture name="eyeShut0000" x="20" y="0" width="30" height="4"/>
    </TextureAtlas>)");
}

// The brow gives a pivot and the eye does not, which sets the explicit case beside the centred
// default.
const char* DESCRIPTION = R"(<skeleton>
  <armature name="face">
    <bone name="eye" picture="eyeOpen0000"/>
    <bone name="brow" picture="eyeShut0000" pivotX="0" pivotY="4"/>
    <animation name="blink" duration="0.3">
      <track bone="eye"><key t="0"/><key t="0.1" picture="eyeShut0000"/><key t="0.2" picture="eyeOpen0000"/></track>
    </animation>
  </armature>
</skeleton>)";

}  // namespace

TEST(SkeletonFactoryTest, PicturesSwitchAndStayCentredUnlessAPivotIsGiven) {
    auto pictures = atlas();
    eng::SkeletonFactory factory;
    factory.parse(DESCRIPTION);
    // The factory gets a plain pointer while the test keeps ownership; pictures is declared before
    // the factory, so it is destroyed after it.
    factory.addAtlas(pictures.get());
    EXPECT_NO_THROW(factory.checkPictures());
    auto face = factory.buildArmature("face");
    // This pointer is used through to the end: a picture switch changes the texture of the same
    // Image and does not replace the object.
    eng::Image* eye = face->bone("eye")->image();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->texture(), pictures->texture("eyeOpen0000"));
    // Half the region's width of 20.
    EXPECT_FLOAT_EQ(eye->pivotX(), 10);
    // The centre of this region of height 4 would be 2, so 4 can only come from the description.
    EXPECT_FLOAT_EQ(face->bone("brow")->image()->pivotY(), 4);
    face->animation().play("blink");
    // Between the keys at 0.1 and 0.2, so the shut eye is showing.
    face->advanceTime(0.15);
    EXPECT_EQ(eye->texture(), pictures->texture("eyeShut0000"));
    EXPECT_EQ(face->bone("eye")->picture(), "eyeShut0000");
    EXPECT_FLOAT_EQ(eye->textureWidth(), 30);
    // The pivot is centred anew for the wider picture, 30 / 2 = 15; keeping 10 would shift the eye
    // sideways.
    EXPECT_FLOAT_EQ(eye->pivotX(), 15);
    face->advanceTime(0.1);
    EXPECT_EQ(eye->texture(), pictures->texture("eyeOpen0000"));
}

TEST(SkeletonFactoryTest, AnUnknownPictureIsAnErrorNamingIt) {
    auto pictures = atlas();
    const std::string bad =
        "<skeleton><armature name=\"hat\"><bone name=\"top\" picture=\"hatTall0000\"/></armature></skeleton>";
    // Parsed after the atlas: parse itself checks.
    eng::SkeletonFactory checked;
    checked.addAtlas(pictures.get());
    try {
        checked.parse(bad);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("hatTall0000"), std::string::npos) << m;
        // The bone is named as well as the picture, so the faulty entry can be found in a large
        // description.
        EXPECT_NE(m.find("top"), std::string::npos) << m;
    }
    EXPECT_FALSE(checked.hasArmature("hat")) << "a failed parse adds nothing";
    // Parsed before any atlas: the check comes with checkPictures and buildArmature.
    eng::SkeletonFactory later;
    // Does not throw, because without an atlas there is nothing to check the names against.
    later.parse(bad);
    later.addAtlas(pictures.get());
    EXPECT_THROW(later.checkPictures(), std::runtime_error);
    EXPECT_THROW(later.buildArmature("hat"), std::runtime_error);
}
