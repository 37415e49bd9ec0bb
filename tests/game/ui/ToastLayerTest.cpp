// Toasts of the platform are logged and drawn on the classic layer, above everything else, one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/text/TextField.h"
#include "game/native/ContactMgr.h"
#include "game/objects/common/EndingScreen.h"
#include "platform/desktop/DesktopToasts.h"
#include "platform/desktop/DeviceServicesExtension.h"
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

namespace {

// The device-services extension of the desktop over the desktop toasts, the other extensions the fakes'.
class DesktopContactExtensions : public plat::NativeExtensions {
public:
    DesktopContactExtensions(plat::FakeServices& f, plat::Toasts& toasts)
        : _fallback(f.nativeExtensions), _contact(f.storage, toasts, f.urlOpener, 800) {}
    plat::NativeContext* openContext(const std::string& id) override {
        return id == ContactMgr::EXTENSION_ID ? &_contact : _fallback.openContext(id);
    }

private:
    plat::FakeNativeExtensions& _fallback;
    plat::DeviceServicesExtension _contact;
};

}  // namespace

// Saving and sharing at the ending, quickly one after another: the phone shows their toasts one after
// another, each on its own, never stacked over the buttons.
TEST(ToastLayer, ToastsOfQuickSavesComeOneAfterAnother) {
    const std::vector<std::vector<std::string>> cases = {
        {"photoBtn", "photoBtn"},
        {"mailBtn", "photoBtn"},
        {"photoBtn", "photoBtn", "photoBtn"},
    };
    for (const auto& buttons : cases) {
        SCOPED_TRACE(::testing::Message() << buttons.size() << " presses, first " << buttons[0]);
        plat::DesktopToasts toasts;
        std::unique_ptr<DesktopContactExtensions> extensions;
        GameHarness::Options o;
        o.scene = 11;
        o.prepare = [&](plat::FakeServices& f) {
            extensions = std::make_unique<DesktopContactExtensions>(f, toasts);
            f.services()->toasts = &toasts;
            f.services()->nativeExtensions = extensions.get();
        };
        GameHarness h(o);
        h.advance(0.6);
        for (const std::string& b : buttons) h.tapOn("Game/InGame/EndingScreen/" + b);
        // The pictures are written off the frame; their toasts come once they are.
        ASSERT_TRUE(h.advanceUntil(
            [&] { return h.get<EndingScreen>("Game/InGame/EndingScreen").savesUnderWay() == 0; }, 2));
        std::vector<std::string> expected;
        for (const auto& s : h.events("save"))
            expected.push_back("File saved! " + s["path"].get<std::string>());
        ASSERT_EQ(expected.size(), buttons.size());
        EXPECT_EQ(h.events("toast").size(), buttons.size());

        auto& layer = h.get<eng::Container>("Main/ToastLayer");
        std::vector<std::string> seen;  // each text as it comes on screen
        size_t most = 0;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            std::vector<std::string> now;
            for (size_t i = 0; i < layer.numChildren(); ++i)
                if (auto* t = dynamic_cast<eng::TextField*>(layer.childAt(i))) now.push_back(t->text());
            most = std::max(most, now.size());
            if (!now.empty() && (seen.empty() || seen.back() != now[0])) seen.push_back(now[0]);
            h.frames(1);
        }
        EXPECT_EQ(most, 1u) << "toasts piled up";
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(layer.numChildren(), 0u) << "all gone in the end";
    }
}

// A toast with a saved picture's path (one long word) keeps every word whole: the font shrinks until the
// path fits a line, and the strip behind it holds all its lines.
TEST(ToastLayer, ALongPathStaysWholeOnItsLineInsideItsStrip) {
    for (int width : {480, 1080}) {
        SCOPED_TRACE(width);
        GameHarness::Options o;
        o.width = width;
        o.height = width * 800 / 480;
        GameHarness h(o);
        const std::string path = "/sdcard/DEZEZARIDUDO/1798192700564.png";
        h.fakes().toasts.show("File saved! " + path);
        h.frames(1);
        auto& layer = h.get<eng::Container>("Main/ToastLayer");
        eng::TextField* label = nullptr;
        eng::DisplayObject* strip = nullptr;
        for (size_t i = 0; i < layer.numChildren(); ++i) {
            if (auto* t = dynamic_cast<eng::TextField*>(layer.childAt(i)))
                label = t;
            else
                strip = layer.childAt(i);
        }
        ASSERT_TRUE(label && strip);
        // The path alone, in the label's font and box: one line, as wide as it is laid out.
        eng::TextField alone(label->boxWidth(), label->boxHeight(), path, label->fontName(),
                             label->fontSize(), 0xFFFFFF, true);
        eng::TextField line(0, label->boxHeight(), path, label->fontName(), label->fontSize(), 0xFFFFFF,
                            true);  // unwrapped
        if (!alone.fontFound()) GTEST_SKIP() << "no font";
        EXPECT_LE(line.textWidth(), label->boxWidth()) << "the path fits the line";
        EXPECT_FLOAT_EQ(alone.textHeight(), line.textHeight()) << "so it never breaks inside";
        const eng::Rect s = strip->bounds(&layer), t = label->bounds(&layer);
        EXPECT_GE(t.y, s.y);
        EXPECT_LE(t.y + label->textHeight(), s.y + s.height) << "the strip holds every line";
        EXPECT_LE(s.y + s.height, float(h.app().viewHeight())) << "on the screen";
    }
}
