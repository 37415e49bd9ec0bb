// The message popup: its three types in both languages, the opening stretch, what OK does, an unknown
// type, and the game behind it taking no touches while it is open.
#include "game/ui/PopMsg.h"

#include <gtest/gtest.h>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"
#include "game/app/Main.h"
#include "tests/harness/GameHarness.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr float BG_X = 240, BG_Y = 300;  // the title's background, behind the popup's veil

const std::string CONN_KO = "네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요.";
const std::string CONN_EN = "Network connection error.";
const std::string VER_KO = "새로운 버전으로 업데이트가 필요합니다.\n\"OK\"를 눌러서 확인해보세요.";
const std::string VER_EN = "New version released.\n Press the OK button to update.";

struct Popup {
    PopMsg* pop;
    eng::TextField* text;
    eng::Button* ok;
};

Popup popupOf(GameHarness& h) {
    Popup p{&h.get<PopMsg>("Main/PopMsg"), &h.get<eng::TextField>("Main/PopMsg/msgTxt"),
            &h.get<eng::Button>("Main/PopMsg/msgOk")};
    EXPECT_NE(p.pop, nullptr);
    EXPECT_NE(p.text, nullptr);
    EXPECT_NE(p.ok, nullptr);
    return p;
}

}  // namespace

TEST(PopMsgTest, EachTypeShowsItsTextInThePlayersLanguage) {
    struct Case {
        std::string type, lang, text;
    };
    const std::vector<Case> cases = {
        {"conn_err", "ko", CONN_KO},  {"conn_err", "en", CONN_EN}, {"conn_err2", "ko", CONN_KO},
        {"conn_err2", "en", CONN_EN}, {"ver_err", "ko", VER_KO},   {"ver_err", "en", VER_EN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.lang);
        GameHarness h({.lang = c.lang});
        h.settleTitle();
        auto p = popupOf(h);
        int warns = h.countSound("csound2");
        h.main().showPopup(c.type);
        EXPECT_TRUE(p.pop->visible());
        EXPECT_EQ(p.pop->type(), c.type);
        EXPECT_EQ(p.text->text(), c.text);
        EXPECT_EQ(p.text->fontColor(), 0xFFFFFFu);
        EXPECT_EQ(h.countSound("csound2"), warns + 1) << "the warning sound";
        EXPECT_FALSE(h.app().gpuTouchable());
        auto popups = h.events("popup");
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(popups.back()["type"], c.type);
        h.advance(0.5);
        EXPECT_TRUE(p.text->visible());
        h.shootIfAsked("popup_" + c.type + "_" + c.lang);
    }
}

TEST(PopMsgTest, OpensWithFullHeightAndStretchesSidewaysToTheScreenScale) {
    struct Case {
        int width, height;
        float dScale;
    };
    for (const Case& c : {Case{480, 800, 1.f}, Case{720, 1280, 1.5f}}) {
        SCOPED_TRACE(c.width);
        GameHarness h({.width = c.width, .height = c.height, .keepAspect = false});  // a phone's screen
        h.settleTitle();
        auto p = popupOf(h);
        EXPECT_EQ(p.pop->x(), std::floor(c.width * 0.5f));
        EXPECT_EQ(p.pop->y(), std::floor(c.height * 0.45f));
        h.main().showPopup("conn_err");
        EXPECT_FLOAT_EQ(p.pop->scaleY(), c.dScale);
        EXPECT_FLOAT_EQ(p.pop->scaleX(), 0.5f);
        EXPECT_FALSE(p.text->visible()) << "the text waits for the stretch";
        h.frames(1);
        EXPECT_GT(p.pop->scaleX(), 0.5f);
        EXPECT_FLOAT_EQ(p.pop->scaleY(), c.dScale);
        h.advance(0.2 - 2 * FRAME);
        EXPECT_FALSE(p.text->visible());
        h.advance(2 * FRAME);
        EXPECT_TRUE(p.text->visible());
        EXPECT_FLOAT_EQ(p.pop->scaleX(), c.dScale);
        // The OK button stays inside the screen at every scale.
        eng::Rect ok = p.ok->bounds(nullptr);
        EXPECT_GE(ok.x, 0);
        EXPECT_LE(ok.right(), c.width);
        EXPECT_LE(ok.bottom(), c.height);
    }
}

// What OK does per type: conn_err closes and gives the game its touches back; conn_err2 quits the app and
// nothing closes it; ver_err opens the store page every time and stays; an unknown type (here after a
// ver_err, in Korean) keeps the previous text, and its OK still closes, for a popup nothing could close
// would block the game for good. While open, the title behind takes no tap; an OK that closes clicks.
TEST(PopMsgTest, WhatOkDoesPerType) {
    const std::string store = "market://details?id=air.com.plindo.Crumbelo";
    struct Case {
        std::string type, lang, before;  // before: a type shown first
        std::string text;                // the text shown
        bool closes;
        int quits;
        bool opensStore;
    };
    const std::vector<Case> cases = {
        {"conn_err", "en", "", CONN_EN, true, 0, false},
        {"conn_err2", "en", "", CONN_EN, false, 1, false},
        {"ver_err", "en", "", VER_EN, false, 0, true},
        {"no_such_type", "ko", "ver_err", VER_KO, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GameHarness h({.lang = c.lang});
        h.settleTitle();
        auto p = popupOf(h);
        if (!c.before.empty()) {
            h.main().showPopup(c.before);
            h.advance(0.3);
        }
        h.main().showPopup(c.type);
        EXPECT_EQ(p.pop->type(), c.type);
        EXPECT_EQ(p.text->text(), c.text);
        h.advance(0.3);
        EXPECT_TRUE(p.text->visible());

        // Behind the open popup the title's start tap does nothing.
        h.tap(BG_X, BG_Y);
        h.advance(0.2);
        EXPECT_TRUE(h.get("Game/Intro/bg").touchable());
        EXPECT_FALSE(h.get("Main/PopLoading").visible());

        for (int press = 1; press <= (c.closes ? 1 : 2); ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            int clicks = h.countSound("csound1");
            h.tapOn(p.ok);
            EXPECT_EQ(h.countSound("csound1"), clicks + (c.closes ? 1 : 0)) << "the click of a closing OK";
            EXPECT_EQ(p.pop->visible(), !c.closes);
            EXPECT_EQ(h.app().gpuTouchable(), c.closes);
            EXPECT_EQ(h.fakes().lifecycle.quits, c.quits * press);
            EXPECT_EQ(h.fakes().urlOpener.urls,
                      std::vector<std::string>(c.opensStore ? static_cast<size_t>(press) : 0u, store));
            EXPECT_EQ(h.events("link").size(), c.opensStore ? static_cast<size_t>(press) : 0u);
            h.advance(1);
        }
        if (c.closes) {
            h.tap(BG_X, BG_Y);
            EXPECT_FALSE(h.get("Game/Intro/bg").touchable()) << "the start tap now reaches the title";
            EXPECT_TRUE(h.get("Main/PopLoading").visible());
        }
    }
}

TEST(PopMsgTest, OpeningAgainWhileShownReplacesTheMessageInPlace) {
    GameHarness h;
    h.settleTitle();
    auto p = popupOf(h);
    h.main().showPopup("conn_err");
    h.advance(0.5);
    h.main().showPopup("ver_err");
    EXPECT_FLOAT_EQ(p.pop->scaleX(), 0.5f) << "the stretch plays again";
    EXPECT_FALSE(p.text->visible());
    EXPECT_EQ(p.text->text(), VER_EN);
    h.advance(0.1);
    EXPECT_FALSE(p.text->visible()) << "the new message waits its own 0.2 s";
    h.advance(0.1 + FRAME);
    EXPECT_TRUE(p.text->visible());
    // OK now does what the new type says.
    h.tapOn(p.ok);
    EXPECT_TRUE(p.pop->visible());
    EXPECT_EQ(h.fakes().urlOpener.urls.size(), 1u);
}

TEST(PopMsgTest, ClosingBeforeTheTextShowsLeavesThePopupHidden) {
    GameHarness h;
    h.settleTitle();
    auto p = popupOf(h);
    h.main().showPopup("conn_err");
    h.tapOn(p.ok);  // two frames: inside the 0.2 s
    EXPECT_FALSE(p.pop->visible());
    h.advance(0.3);
    EXPECT_FALSE(p.pop->visible());
    EXPECT_TRUE(p.text->visible()) << "the late text only shows inside the hidden popup";
    EXPECT_TRUE(h.app().gpuTouchable());
}

// Whoever plays from the log is offered the OK of every type once the stretch has brought it to its place
// (until then the popup waits for nothing, and nothing behind it is offered); after an OK that closes, the
// title's own line comes back.
TEST(PopMsgTest, ItsOkIsOfferedOnceTheStretchHasBroughtItToItsPlace) {
    for (const std::string type : {"conn_err", "conn_err2", "ver_err"}) {
        SCOPED_TRACE(type);
        GameHarness h;
        h.settleTitle();
        const size_t before = h.events("expect").size();
        auto newLines = [&] {
            auto all = h.events("expect");
            return std::vector<nlohmann::json>(all.begin() + long(before), all.end());
        };
        h.main().showPopup(type);
        auto lines = newLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["what"], "none");
        h.advance(0.2 - 2 * FRAME);
        EXPECT_EQ(newLines().size(), 1u) << "the button is still on its way";
        h.advance(3 * FRAME);
        lines = newLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1]["what"], "tap");
        EXPECT_EQ(lines[1]["target"], "msgOk");
        const eng::Point ok = h.centreOf("Main/PopMsg/msgOk");
        EXPECT_EQ(lines[1]["path"], nlohmann::json::array({{std::lround(ok.x), std::lround(ok.y)}}));
        if (type != "conn_err") continue;
        h.tap(ok.x, ok.y);
        h.frames(1);
        EXPECT_FALSE(h.get("Main/PopMsg").visible());
        EXPECT_EQ(h.events("expect").back()["path"], nlohmann::json::parse("[[240,640]]"))
            << "the title's tap";
    }
}
