// The simulated ad views: their pictures hold no words, so the label drawn over them says what they are
// in the player's language.
#include "game/ui/AdLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextField.h"
#include "tests/game/manager/AdTestSupport.h"

namespace {

std::vector<std::string> labels(GameHarness& h) {
    std::vector<std::string> out;
    auto& layer = h.get<AdLayer>("Main/AdLayer");
    for (size_t i = 0; i < layer.numChildren(); ++i)
        if (auto* t = dynamic_cast<eng::TextField*>(layer.childAt(i))) out.push_back(t->text());
    return out;
}

}  // namespace

TEST(AdLayerTest, TheSimulatedAdsAreLabelledInThePlayersLanguage) {
    struct Case {
        std::string lang, label;
    };
    for (const Case& c : {Case{"en", "AdMob test ad"}, Case{"ko", "AdMob 테스트 광고"}}) {
        SCOPED_TRACE(c.lang);
        GameHarness h(adtest::options(c.lang));
        h.settleTitle();
        ASSERT_TRUE(h.findClassic("Main/AdLayer/banner")) << "the title shows the smart banner";
        EXPECT_EQ(labels(h), std::vector<std::string>{c.label});
        ASSERT_TRUE(AdMgr::getInstance().showFullBanner(1, true));
        h.frames(2);
        ASSERT_TRUE(h.findClassic("Main/AdLayer/interstitial"));
        EXPECT_EQ(labels(h), std::vector<std::string>{c.label});
    }
}
