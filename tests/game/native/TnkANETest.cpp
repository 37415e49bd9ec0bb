// The TNK bridge: its one call, its known status codes as events, and a device without the extension.
#include "game/native/TnkANE.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeServices.h"

// Follows one ad from prepare to close. The answers are the texts "true" and "false", not
// booleans, and an event carries the status code as its type.
TEST(TnkANETest, KnownStatusCodesBecomeEventsAndOthersAreDropped) {
    plat::FakeServices fakes;
    TnkANE::resetForTests();
    TnkANE::setServices(fakes.services());
    TnkANE* tnk = TnkANE::getInstance();
    ASSERT_TRUE(tnk->hasContext());
    std::vector<std::pair<std::string, std::string>> heard;
    for (const char* code : {"tnkOnClose", "tnkFailCanceled"})
        tnk->addEventListener(code, [&](TNKANEEvent& e) { heard.emplace_back(e.type, e.data); });
    // With no delays, a single update makes the prepared ad ready, and closing the view reports at
    // once, without another update.
    fakes.ads.tnk.delay = 0;
    fakes.ads.tnk.closeDelay = 0;
    EXPECT_EQ(tnk->TnkIncentiveAd("HAS_AD"), "false");
    tnk->TnkIncentiveAd("PREPARE");
    fakes.ads.update(0.1);
    EXPECT_EQ(tnk->TnkIncentiveAd("HAS_AD"), "true");
    EXPECT_EQ(tnk->TnkIncentiveAd("SHOW"), "true");
    fakes.ads.closeView(fakes.ads.views().back().id);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "tnkOnClose");
    EXPECT_EQ(heard[0].second, "status");
    EXPECT_THROW(TnkANE(), std::logic_error);
    TnkANE::resetForTests();
}

// Callers need no check for the extension: even SHOW answers "false", the same as when there is no
// ad to show.
TEST(TnkANETest, WithoutTheExtensionEveryCallAnswersAsIfThereWereNoAd) {
    plat::FakeServices fakes;
    fakes.nativeExtensions.setMissing(TnkANE::EXTENSION_ID);
    TnkANE::resetForTests();
    TnkANE::setServices(fakes.services());
    TnkANE* tnk = TnkANE::getInstance();
    EXPECT_FALSE(tnk->hasContext());
    for (const char* kind : {"PREPARE", "HAS_AD", "SHOW"})
        EXPECT_EQ(tnk->TnkIncentiveAd(kind), "false") << kind;
    TnkANE::resetForTests();
}

TEST(TnkANETest, AnUnknownCodeFromTheExtensionIsDropped) {
    plat::FakeServices fakes;
    plat::FakeNativeContext context;  // a recording context instead of the simulation
    fakes.nativeExtensions.provide(TnkANE::EXTENSION_ID, &context);
    TnkANE::resetForTests();
    TnkANE::setServices(fakes.services());
    TnkANE* tnk = TnkANE::getInstance();
    int heard = 0;
    tnk->addEventListener("tnkSomethingNew", [&](TNKANEEvent&) { ++heard; });
    tnk->addEventListener("tnkVideoCompleted", [&](TNKANEEvent&) { ++heard; });
    // emitStatus returns true for both codes, so its result does not tell them apart. Only the
    // counter shows that the unknown code was not passed on, even though a listener was registered
    // for exactly that name.
    EXPECT_TRUE(context.emitStatus("tnkSomethingNew", "x"));
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(context.emitStatus("tnkVideoCompleted", "x"));
    EXPECT_EQ(heard, 1);
    // Resets the bridge while the context and the counter its listeners capture are still alive,
    // as these locals go away on return.
    TnkANE::resetForTests();
}
