// Toasts of the platform are logged and drawn on the classic layer, above everything else.
#include <gtest/gtest.h>

#include "engine/text/TextField.h"
#include "tests/harness/GameHarness.h"

TEST(ToastLayer, AToastIsLoggedAndDrawnAboveEverything) {
    GameHarness h;
    h.fakes().toasts.show("Saved!");  // what the device-services layer does for toastMsg
    h.frames(1);
    auto toasts = h.events("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["text"], "Saved!");
    auto* layer = &h.get<eng::Container>("Main/ToastLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->parent()->childAt(layer->parent()->numChildren() - 1), layer);
    eng::TextField* text = nullptr;
    for (size_t i = 0; i < layer->numChildren(); ++i)
        if (auto* t = dynamic_cast<eng::TextField*>(layer->childAt(i))) text = t;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Saved!");

    h.fakes().toasts.shown.clear();  // the toast has faded
    h.frames(1);
    EXPECT_EQ(layer->numChildren(), 0u);
}
