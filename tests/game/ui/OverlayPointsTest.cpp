// Where the overlays of the classic layer offer their buttons. The layer covers only the stage's rectangle
// of a letterboxed window, so in windows of every shape (bars beside or above the stage, the pictures at
// twice the resolution) each offered point must lie on the button it names, and a tap there presses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "game/ui/AdLayer.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/PopExit.h"
#include "game/ui/PopMsg.h"
#include "tests/game/manager/AdTestSupport.h"

namespace {

struct Window {
    int width, height;
    int contentScale;  // 0: chosen from the window
};

// The windows played; the short form of the sanitizer pass takes the first two.
std::vector<Window> windows() {
    std::vector<Window> all = {
        {320, 480, 0},    // bars left and right; the stage 288 wide
        {1080, 2400, 2},  // a tall phone screen kept in shape (bars above and below), the sharper pictures
        {800, 480, 0},    // a wide window: wide bars left and right
        {480, 800, 0},    // the stage's own shape: no bars
    };
    if (GameHarness::shortForm()) all.resize(2);
    return all;
}

std::string nameOf(const Window& w) {
    return std::to_string(w.width) + "x" + std::to_string(w.height) + " art " +
           std::to_string(w.contentScale);
}

GameHarness::Options windowed(const Window& w, bool families = false, bool gameAlerts = false) {
    GameHarness::Options o =
        adtest::options("en", [gameAlerts](plat::FakeServices& f) { f.alerts.drawnByGame = gameAlerts; });
    o.width = w.width;
    o.height = w.height;
    o.contentScale = w.contentScale;
    o.families = families;
    return o;
}

// The newest expect line for a target.
nlohmann::json offered(GameHarness& h, const std::string& target) {
    auto lines = h.events("expect");
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->value("target", "") == target) return *it;
    ADD_FAILURE() << "no expect line for " << target;
    return nlohmann::json{{"path", {{-1, -1}}}};
}

eng::Point firstPoint(const nlohmann::json& line) {
    const auto& p = line["path"][0];
    return {p[0].get<float>(), p[1].get<float>()};
}

// The line's point lies on the stage and on the named object: what a finger there would touch first on the
// classic layer is that object or a part of it.
void expectOnObject(GameHarness& h, const nlohmann::json& line, const std::string& objectPath) {
    SCOPED_TRACE(line.dump());
    const eng::Point p = firstPoint(line);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 480);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 800);
    const eng::Point pixel{p.x * h.app().scaleX(), p.y * h.app().scaleY()};
    eng::DisplayObject* hit = h.app().classicStage().hitTestStage(pixel);
    eng::DisplayObject& object = h.get(objectPath);
    bool onIt = false;
    for (eng::DisplayObject* o = hit; o; o = o->parent()) onIt = onIt || o == &object;
    EXPECT_TRUE(onIt) << "at classic pixel " << pixel.x << ", " << pixel.y << " lies "
                      << (hit ? hit->describe() : std::string("nothing")) << ", not " << objectPath;
}

void tapLine(GameHarness& h, const nlohmann::json& line) {
    const eng::Point p = firstPoint(line);
    h.tap(p.x, p.y);
    h.frames(2);
}

}  // namespace

// One game per window: the message popup, an interstitial, the game's own alert and the exit popup, each
// pressed at the points it offered.
TEST(OverlayPointsTest, EveryOverlayOffersItsButtonsWhereTheyLieAndATapThereLands) {
    int pressed = 0;  // each window answers the alert with the other button than the one before
    for (const Window& w : windows()) {
        SCOPED_TRACE(nameOf(w));
        GameHarness h(windowed(w, false, true));
        h.settleTitle();

        h.main().showPopup("conn_err");
        h.advance(0.3);
        const nlohmann::json ok = offered(h, "msgOk");
        expectOnObject(h, ok, "Main/PopMsg/msgOk");
        tapLine(h, ok);
        EXPECT_FALSE(h.get("Main/PopMsg").visible()) << "OK, pressed at its offered point, closes";

        ASSERT_TRUE(AdMgr::getInstance().showFullBanner(1, true));
        h.frames(2);
        const nlohmann::json close = offered(h, "adClose");
        expectOnObject(h, close, "Main/AdLayer/adClose");
        tapLine(h, close);
        EXPECT_FALSE(h.get<AdLayer>("Main/AdLayer").interstitialShown());

        int answer = -1;
        h.fakes().alerts.show("Rate", "Do you like it?", {"YES", "NO"}, [&](int i) { answer = i; });
        h.frames(1);
        for (const std::string target : {"alertBtn0", "alertBtn1"})
            expectOnObject(h, offered(h, target), "Main/AlertLayer/" + target);
        tapLine(h, offered(h, "alertBtn" + std::to_string(pressed)));
        EXPECT_EQ(answer, pressed);
        pressed = 1 - pressed;

        h.back();
        h.frames(1);
        ASSERT_TRUE(PopExit::getInstance().isOpen());
        const nlohmann::json cancel = offered(h, "exitCancel");
        expectOnObject(h, cancel, "Main/PopExit/exitCancelEn");
        expectOnObject(h, offered(h, "exitOk"), "Main/PopExit/exitOkEn");
        tapLine(h, cancel);
        EXPECT_FALSE(PopExit::getInstance().isOpen()) << "Cancel, pressed at its offered point, stays";
        EXPECT_EQ(h.fakes().lifecycle.quits, 0);
        h.back();
        h.frames(1);
        tapLine(h, offered(h, "exitOk"));
        EXPECT_EQ(h.fakes().lifecycle.quits, 1) << "OK, pressed at its offered point, quits";
    }
}

TEST(OverlayPointsTest, TheParentalGatesCloseButtonIsOfferedWhereItLiesAndPressedThere) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(nameOf(w));
        GameHarness h(windowed(w, true));
        bool left = false;
        ParentalGate::guard("store", [&left] { left = true; });
        h.frames(1);
        ASSERT_TRUE(ParentalGate::instance()->visible());
        const nlohmann::json close = offered(h, "gateClose");
        expectOnObject(h, close, "Main/ParentalGate/panel/gateClose");
        tapLine(h, close);
        EXPECT_FALSE(ParentalGate::instance()->visible());
        EXPECT_FALSE(left);
    }
}

// With the pictures at twice the resolution the exit popup is laid out as at the plain ones: its buttons
// come out at the same size on the screen, inside the stage's rectangle.
TEST(OverlayPointsTest, TheExitPopupsButtonsKeepTheirSizeAndPlaceWithTheSharperPictures) {
    const std::vector<std::string> names = {"exitOkEn", "exitCancelEn"};
    auto buttonBoxes = [&names](const Window& w) {
        GameHarness h(windowed(w));
        h.back();
        h.frames(1);
        std::vector<eng::Rect> boxes;
        for (const std::string& name : names) boxes.push_back(h.get("Main/PopExit/" + name).bounds(nullptr));
        return boxes;
    };
    const auto plain = buttonBoxes({1080, 2400, 1}), sharp = buttonBoxes({1080, 2400, 2}),
               own = buttonBoxes({480, 800, 1});
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NEAR(sharp[i].width, plain[i].width, 2);
        EXPECT_NEAR(sharp[i].height, plain[i].height, 2);
        EXPECT_NEAR(sharp[i].x, plain[i].x, 2);
        EXPECT_NEAR(sharp[i].y, plain[i].y, 2);
        // On the stage's rectangle of 1080 x 1800 pixels, and as large as the stage's scale makes them.
        EXPECT_GE(sharp[i].x, 0);
        EXPECT_GE(sharp[i].y, 0);
        EXPECT_LE(sharp[i].right(), 1080);
        EXPECT_LE(sharp[i].bottom(), 1800);
        EXPECT_NEAR(sharp[i].width, own[i].width * 2.25f, 3);
        EXPECT_NEAR(sharp[i].height, own[i].height * 2.25f, 3);
    }
}
