// Every picture that speaks follows the player's language: the title, the recipe cards' names and the
// cook's guide bubble, each a still frame or a picture chosen once, in one run per language.
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/manager/AdMgr.h"
#include "tests/harness/GameHarness.h"

TEST(GameLanguageTest, TitleCardNamesAndGuideBubbleSpeakThePlayersLanguage) {
    struct Case {
        std::string lang;
        int frame;           // of the title and of the guide's text: Korean first, English second
        std::string suffix;  // of the cards' name pictures
    };
    for (const Case& c : {Case{"ko", 0, "0000"}, Case{"en", 1, "0001"}}) {
        SCOPED_TRACE(c.lang);
        GameHarness h({.lang = c.lang});
        auto& title = h.get<eng::MovieClip>("Game/Intro/title");
        EXPECT_EQ(title.currentFrame(), c.frame);
        h.advance(1);
        EXPECT_EQ(title.currentFrame(), c.frame) << "the title is a still picture";

        h.settleTitle();
        AdMgr::getInstance().setPreloadedForTests(true);  // the kitchen starts at the tap
        h.tapOn("Game/Intro/bg");
        ASSERT_TRUE(h.advanceUntil([&] { return h.firstTime("scene", "n", 0) >= 0; }, 2));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(h.get<eng::Image>("Game/InGame/ChoiceObj/menu" + std::to_string(k) + "/txt").texture(),
                      Assets::getBg().texture("mTxt" + std::to_string(k) + c.suffix))
                << "card " << k;
        h.advance(1.0);  // the guide has slid up
        auto& guide = h.get<eng::MovieClip>("Game/InGame/GuideObj/box/txt");
        EXPECT_EQ(guide.currentFrame(), c.frame);
        EXPECT_FALSE(eng::Juggler::main().contains(&guide)) << "a still picture, never played";
    }
}
