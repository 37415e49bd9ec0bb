// The skeleton factory loaded from the generated assets: every skeleton the game builds exists and plays,
// the cook offers what its wrapper drives, and missing or broken assets are named in the error.
#include "game/objects/ani/AniMgr.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AssetPath.h"
#include "game/app/Assets.h"

namespace fs = std::filesystem;

namespace {

// Every skeleton name the game builds that exists so far; add new ones here when they are authored.
const std::vector<std::string> GAME_SKELETONS = {
    "charAni",  "touchArrow", "clearLight", "successAni", "fireworkAni", "testAni", "meatAni",
    "cmeatAni", "fmeatAni",   "soltAni",    "pepperAni",  "sourceAni",   "ladleAni"};

class AniMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        defaultRoot = eng::AssetPath::root();
        AniMgr::resetForTests();
    }
    void TearDown() override {
        eng::AssetPath::setRoot(defaultRoot);
        AniMgr::resetForTests();
    }
    // The error init() gives with the asset folder `dir`, or "" when it loads.
    std::string initError(const fs::path& dir) {
        eng::AssetPath::setRoot(dir.string());
        Assets::resetForTests();  // the game atlas the skeletons also draw from is read from `dir` too
        try {
            AniMgr::getInstance().init();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    fs::path copyOfAssets() {
        fs::path dir = fs::temp_directory_path() / ("anitest_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The skeleton files, and the third game atlas, which holds the celebration's and the bottle's
        // pictures.
        for (const char* f : {"AniSkeletonXml0.xml", "AniTexture0.png", "AniTextureXml0.xml",
                              "AtlasTextureGame3.png", "AtlasTextureGameXml3.xml"})
            fs::copy_file(fs::path(defaultRoot) / f, dir / f);
        return dir;
    }
    std::string defaultRoot;
};

// Plays every animation of `armature` and of its child armatures to its end (a looping one for one loop).
void playEverything(eng::Armature& armature, const std::string& path) {
    for (const eng::AnimationData& anim : armature.data().animations) {
        armature.animation().play(anim.name);
        armature.advanceTime(0);
        for (int frame = 0; frame * (1.0 / 60) < anim.duration + 0.05; ++frame)
            armature.advanceTime(1.0 / 60);
        if (anim.playTimes == 1)
            EXPECT_TRUE(armature.animation().isCompleted()) << path << " " << anim.name;
        else
            EXPECT_TRUE(armature.animation().isPlaying()) << path << " " << anim.name;
    }
    for (const auto& bone : armature.bones())
        if (eng::Armature* child = bone->childArmature()) playEverything(*child, path + "/" + bone->name());
}

}  // namespace

TEST_F(AniMgrTest, ASecondManagerCannotBeMade) {
    AniMgr::getInstance();
    try {
        AniMgr second;
        FAIL() << "a second AniMgr was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
    }
}

TEST_F(AniMgrTest, EverySkeletonOfTheGameBuildsAndPlaysFromTheGeneratedAssets) {
    ASSERT_EQ(initError(defaultRoot), "");
    eng::SkeletonFactory& factory = AniMgr::getInstance().getFactory();
    for (const std::string& name : GAME_SKELETONS) {
        ASSERT_TRUE(factory.hasArmature(name)) << name;
        std::unique_ptr<eng::Armature> armature = factory.buildArmature(name);
        playEverything(*armature, name);
    }
    EXPECT_NO_THROW(factory.checkPictures());
    AniMgr::getInstance().init();  // a second init keeps what the first loaded
    EXPECT_TRUE(factory.hasArmature("charAni"));
}

TEST_F(AniMgrTest, TheCookOffersTheCostumesEyesAndAnimationsItsWrapperPlays) {
    ASSERT_EQ(initError(defaultRoot), "");
    auto cook = AniMgr::getInstance().getFactory().buildArmature("charAni");
    const eng::Animation& main = cook->animation();
    ASSERT_TRUE(main.hasAnimation("d") && main.hasAnimation("clap") && main.hasAnimation("eat"));
    EXPECT_EQ(cook->data().animation("d")->playTimes, 0);
    EXPECT_EQ(cook->data().animation("clap")->playTimes, 1);
    EXPECT_EQ(cook->data().animation("eat")->playTimes, 1);
    EXPECT_NEAR(cook->data().animation("eat")->duration, 1.2, 0.3);
    auto hasCostumes = [](eng::Armature* a) {
        return a && a->animation().hasAnimation("i1") && a->animation().hasAnimation("i2") &&
               a->animation().hasAnimation("i3");
    };
    for (const char* part : {"acc", "fhead", "bhead", "headTailL", "headTailR", "body"}) {
        ASSERT_NE(cook->bone(part), nullptr) << part;
        EXPECT_TRUE(hasCostumes(cook->bone(part)->childArmature())) << part;
    }
    eng::Armature* eyes = cook->bone("eyes")->childArmature();
    ASSERT_NE(eyes, nullptr);
    EXPECT_TRUE(eyes->animation().hasAnimation("a1"));
    EXPECT_EQ(eyes->data().animation("a1")->playTimes, 1);
    for (const char* part : {"eyeL", "eyeR", "lashL", "lashR", "cEyeL", "cEyeR"}) {
        ASSERT_NE(eyes->bone(part), nullptr) << part;
        EXPECT_TRUE(hasCostumes(eyes->bone(part)->childArmature())) << part;
    }
    // The kitchen places the cook by the top centre of its hat, at (240, 105), above the table top at y 400.
    eng::Rect box = cook->bounds(cook.get());
    EXPECT_NEAR(box.y, 0, 6);
    EXPECT_NEAR(box.x + box.width / 2, 0, 10);
    EXPECT_GE(box.width, 200);
    EXPECT_LE(box.width, 280);
    EXPECT_GE(box.height, 300);
    EXPECT_LE(box.height, 360);
}

TEST_F(AniMgrTest, FeedbackAnimationsLoopOrEndAsTheirWrappersExpect) {
    ASSERT_EQ(initError(defaultRoot), "");
    eng::SkeletonFactory& factory = AniMgr::getInstance().getFactory();
    struct Expect {
        const char* armature;
        int playTimes;
        double seconds;  // 0: loops, any length
    };
    for (const Expect& e : {Expect{"touchArrow", 0, 0}, Expect{"clearLight", 1, 1.5},
                            Expect{"successAni", 1, 2.5}, Expect{"fireworkAni", 1, 1.0}}) {
        const eng::ArmatureData* data = factory.armatureData(e.armature);
        ASSERT_NE(data, nullptr) << e.armature;
        const eng::AnimationData* a1 = data->animation("a1");
        ASSERT_NE(a1, nullptr) << e.armature;
        EXPECT_EQ(a1->playTimes, e.playTimes) << e.armature;
        if (e.seconds > 0) {
            EXPECT_NEAR(a1->duration, e.seconds, 0.25) << e.armature;
        }
    }
}

TEST_F(AniMgrTest, AMissingOrBrokenAssetIsNamedAndLeavesTheManagerEmpty) {
    struct Case {
        const char* file;     // removed or overwritten in a copy of the assets
        const char* content;  // nullptr: removed
        const char* named;    // the asset the message must name
    };
    const Case cases[] = {
        {"AniTexture0.png", nullptr, "AniTexture0"},
        {"AniTextureXml0.xml", nullptr, "AniTextureXml0"},
        {"AniSkeletonXml0.xml", nullptr, "AniSkeletonXml0"},
        {"AniTexture0.png", "not a png", "AniTexture0"},
        {"AtlasTextureGame3.png", nullptr, "AtlasTextureGame3"},
        {"AniSkeletonXml0.xml", "<skeleton><armature name=\"x\">", "AniSkeletonXml0"},
        {"AniSkeletonXml0.xml",
         "<skeleton><armature name=\"x\"><bone name=\"b\" picture=\"nope0000\"/></armature></skeleton>",
         "nope0000"},
    };
    for (const Case& c : cases) {
        fs::path dir = copyOfAssets();
        fs::remove(dir / c.file);
        if (c.content) std::ofstream(dir / c.file, std::ios::binary) << c.content;
        std::string message = initError(dir);
        EXPECT_NE(message.find(c.named), std::string::npos) << c.file << ": \"" << message << "\"";
        EXPECT_FALSE(AniMgr::getInstance().initialized()) << c.file;
        EXPECT_FALSE(AniMgr::getInstance().getFactory().hasArmature("charAni")) << c.file;
        fs::remove_all(dir);
    }
}
