// A finger resting on a button when the app goes to the background is cancelled, on every screen: back
// in the foreground, lifting it presses nothing. Every button a finger can reach is tried in turn.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Button.h"
#include "engine/display/Stage.h"
#include "game/app/Main.h"
#include "tests/game/objects/KitchenTestUtil.h"
#include "tests/game/objects/common/EndingTestUtil.h"

namespace {

bool shown(const eng::DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible() || !o->touchable()) return false;
    return true;
}

void collect(eng::DisplayObject* o, std::vector<eng::Button*>& out) {
    if (!o->visible() || !o->touchable()) return;
    if (auto* b = dynamic_cast<eng::Button*>(o); b && b->enabled()) out.push_back(b);
    if (auto* c = dynamic_cast<eng::Container*>(o))
        for (size_t i = 0; i < c->numChildren(); ++i) collect(c->childAt(i), out);
}

// What a finger at this stage point lands on: the classic layer first, then the stage.
eng::DisplayObject* landsOn(GameHarness& h, eng::Point p) {
    eng::Application& app = h.app();
    if (eng::DisplayObject* o = app.classicStage().hitTestStage({p.x * app.scaleX(), p.y * app.scaleY()}))
        return o;
    return app.stage().hitTestStage(p);
}

// Presses every reachable button, leaves the app and comes back, then lifts; answers the names pressed.
std::vector<std::string> pressAndLeave(GameHarness& h) {
    std::vector<eng::Button*> buttons;
    collect(&h.app().stage(), buttons);
    collect(&h.app().classicStage(), buttons);
    std::vector<std::string> pressed;
    for (eng::Button* b : buttons) {
        if (!shown(b)) continue;
        const eng::Rect r = b->bounds(b->stage());
        eng::Point c = r.centre();
        if (b->stage() == &h.app().classicStage()) c = {c.x / h.app().scaleX(), c.y / h.app().scaleY()};
        eng::DisplayObject* hit = landsOn(h, c);
        if (!hit || !hit->isDescendantOf(b)) continue;  // covered: no finger reaches it
        h.touch(0, eng::TouchPhase::Began, c.x, c.y);
        EXPECT_TRUE(b->isDown()) << b->name();
        h.background();
        h.foreground();
        EXPECT_FALSE(b->isDown()) << b->name() << " still looks pressed";
        h.touch(0, eng::TouchPhase::Ended, c.x, c.y);
        h.frames(2);
        pressed.push_back(b->name());
    }
    return pressed;
}

struct Screen {
    const char* what;
    std::function<std::unique_ptr<GameHarness>()> open;
    size_t buttons;  // at least this many are reachable there
};

// What a press would have done: anything logged but the app's leaving and coming back, and the sounds.
std::vector<nlohmann::json> reactions(GameHarness& h, size_t from) {
    std::vector<nlohmann::json> out;
    const auto& all = h.events();
    for (size_t i = from; i < all.size(); ++i) {
        const std::string ev = all[i].value("ev", "");
        if (ev != "lifecycle" && ev != "sound" && ev != "loop") out.push_back(all[i]);
    }
    return out;
}

}  // namespace

TEST(CancelledPress, NoButtonOnAnyScreenIsPressedByAFingerTheAppsLeavingCancelled) {
    using ending_test::at;
    const Screen screens[] = {
        {"the title",
         [] {
             auto h = std::make_unique<GameHarness>();
             h->settleTitle();
             return h;
         },
         2},
        {"a message popup",
         [] {
             auto h = std::make_unique<GameHarness>();
             h->settleTitle();
             h->main().showPopup("conn_err");
             h->advance(0.6);
             return h;
         },
         1},
        {"the ending",
         [] {
             auto h = std::make_unique<GameHarness>(ending_test::endingOptions());
             h->advance(0.6);
             return h;
         },
         5},
        {"decorating the picture",
         [] {
             auto h = std::make_unique<GameHarness>(ending_test::endingOptions());
             ending_test::startDecorating(*h);
             return h;
         },
         6},
        {"the colour palette",
         [] {
             auto h = std::make_unique<GameHarness>(ending_test::endingOptions());
             ending_test::startDecorating(*h);
             h->tapOn(at("drawBtn"));
             h->advance(0.5);
             return h;
         },
         1},
        {"the decoration popup",
         [] {
             auto h = std::make_unique<GameHarness>(kitchen_test::atScene(10));
             EXPECT_TRUE(
                 h->advanceUntil([&] { return h->firstTime("expect", "target", "LadleAni") >= 0; }, 6));
             h->tapOn("Game/InGame/LadleAni");
             EXPECT_TRUE(h->advanceUntil([&] { return h->get("Game/InGame/nextBtn").visible(); }, 8));
             h->advance(0.5);
             h->tapOn("Game/InGame/MenuObjDeco/icon0");
             h->advance(0.5);
             EXPECT_TRUE(h->get("Game/InGame/DisplayObj").visible());
             return h;
         },
         1},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.what);
        std::unique_ptr<GameHarness> h = s.open();
        const size_t from = h->events().size();
        const std::vector<std::string> pressed = pressAndLeave(*h);
        EXPECT_GE(pressed.size(), s.buttons);
        for (const auto& e : reactions(*h, from)) ADD_FAILURE() << "a cancelled press did " << e.dump();
    }
}
