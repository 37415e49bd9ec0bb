// The stage on screens of every size: kept in its shape (letterboxed, bars from the kitchen, touches
// mapped through exactly) or stretched as the phone does, and the pictures drawn at twice the stage's
// resolution where a stage unit covers 1.5 device pixels or more. Measured in the drawn frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/display/Button.h"
#include "engine/render/Bitmap.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"
#include "game/app/Main.h"
#include "game/manager/SoundMgr.h"
#include "tests/harness/GameHarness.h"

namespace {

struct Rgb {
    int r, g, b;
};
Rgb rgbAt(const eng::Bitmap& frame, int x, int y) {
    std::uint32_t p = frame.pixel(x, y);  // 0xRRGGBBAA
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

// Device-pixel rectangle of an object on the GPU stage.
eng::Rect deviceBounds(GameHarness& h, eng::DisplayObject& o) {
    return h.app().view().stageMatrix().transformRect(o.bounds(nullptr));
}

eng::Bitmap drawnFrame(GameHarness& h) {
    h.app().setCaptureFrames(true);
    h.frames(1);
    h.app().setCaptureFrames(false);
    return h.app().lastFrame();
}

// Width and height in device pixels of the blue disc of the sound button.
std::pair<int, int> discSize(const eng::Bitmap& frame, const eng::Rect& around) {
    int x0 = frame.width(), y0 = frame.height(), x1 = -1, y1 = -1;
    const int left = std::max(0, int(around.x) - 20),
              right = std::min(frame.width(), int(around.right()) + 20);
    const int top = std::max(0, int(around.y) - 20),
              bottom = std::min(frame.height(), int(around.bottom()) + 20);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            Rgb c = rgbAt(frame, x, y);
            if (c.b > 150 && c.b > c.r + 80) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    return {x1 - x0 + 1, y1 - y0 + 1};
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x, e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A click of the desktop's mouse at a window pixel, through the window's own events.
void clickAt(GameHarness& h, eng::Point device) {
    pushMouse(SDL_MOUSEBUTTONDOWN, int(device.x), int(device.y));
    h.frames(2);
    pushMouse(SDL_MOUSEBUTTONUP, int(device.x), int(device.y));
    h.frames(2);
}

// Edge energy of a crop: the mean squared luminance step to the right and downwards neighbours. The same
// content with sharper edges has more of it.
double edgeEnergy(const eng::Bitmap& frame, const eng::Rect& r) {
    auto lum = [&](int x, int y) {
        Rgb c = rgbAt(frame, x, y);
        return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    };
    double sum = 0;
    long n = 0;
    const int x0 = std::max(0, int(r.x)), x1 = std::min(frame.width() - 1, int(r.right()));
    const int y0 = std::max(0, int(r.y)), y1 = std::min(frame.height() - 1, int(r.bottom()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double l = lum(x, y), dx = lum(x + 1, y) - l, dy = lum(x, y + 1) - l;
            sum += dx * dx + dy * dy;
            ++n;
        }
    return n ? sum / double(n) : 0;
}

}  // namespace

TEST(ScreenFitTest, OnATallPhoneScreenKeptInShapeARoundButtonStaysRoundAndItsCentrePressesIt) {
    // --size 1080x2400: kept in its shape the stage is 1080 x 1800 between bars of 300; stretched it is
    // 3 high for 2.25 wide, and the disc is an ellipse. The button's own shape (a disc on a rim below)
    // is measured in a window of the stage's shape at the same scale (1080 x 1800: 2.25 on both axes).
    double own = 0;
    {
        GameHarness h({.width = 1080, .height = 1800});
        h.settleTitle();
        EXPECT_FALSE(h.app().view().letterboxed());
        auto [w, hgt] = discSize(drawnFrame(h), deviceBounds(h, h.get("Game/Intro/onSoundBtn")));
        ASSERT_GT(w, 150);
        own = double(hgt) / w;
    }
    const struct {
        bool keep;
        double ratio;  // height over width of the drawn disc, against its own
    } cases[] = {{true, 1.0}, {false, 2400.0 / 800 / (1080.0 / 480)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep ? "aspect kept" : "stretched");
        GameHarness h({.width = 1080, .height = 2400, .keepAspect = c.keep});
        h.settleTitle();
        EXPECT_EQ(h.app().view().letterboxed(), c.keep);
        auto& on = h.get<eng::Button>("Game/Intro/onSoundBtn");
        const eng::Rect box = deviceBounds(h, on);
        const eng::Bitmap frame = drawnFrame(h);
        h.shootIfAsked(c.keep ? "screenfit-1080x2400-kept" : "screenfit-1080x2400-stretched");
        auto [w, hgt] = discSize(frame, box);
        ASSERT_GT(w, 150) << "the blue disc is found";
        EXPECT_NEAR(double(hgt) / w / own, c.ratio, 0.012) << w << " x " << hgt << ", own shape " << own;
        if (c.keep) {
            // The bars show the kitchen's wall above and its table below, never black, and nothing of the
            // stage spills onto them (the title's lettering flies in from above the stage).
            for (int y : {2, 150, 297}) {
                Rgb p = rgbAt(frame, 540, y);
                EXPECT_GT(p.r + p.g + p.b, 600) << "a cream wall pixel at y " << y;
            }
            for (int y : {2103, 2250, 2397}) {
                Rgb p = rgbAt(frame, 540, y);
                EXPECT_GT(p.r + p.g + p.b, 200) << "a wood pixel at y " << y;
                EXPECT_GT(p.r, p.b + 60) << "a wood pixel at y " << y;
            }
        }
        // The mouse at the disc's centre presses the button: the sound goes off.
        clickAt(h, box.centre());
        EXPECT_EQ(SoundMgr::getInstance().volume(), 0);
        EXPECT_TRUE(h.get("Game/Intro/offSoundBtn").visible());
        EXPECT_TRUE(h.get("Game/Intro/bg").touchable()) << "only the button took the click";
    }
}

TEST(ScreenFitTest, TheBarsTakeNoTouchesAndATouchBeyondThemStillReachesTheStage) {
    GameHarness h({.width = 1080, .height = 2400});
    h.settleTitle();
    const double t = h.now();
    // A click on each bar: the title's start tap would take any touch of its background.
    clickAt(h, {540, 150});
    clickAt(h, {540, 2250});
    EXPECT_TRUE(h.get("Game/Intro/bg").touchable()) << "a bar passed a touch to the title";
    EXPECT_TRUE(h.since("loading", t).empty());
    // Just inside the stage's top edge the title takes it.
    clickAt(h, {540, 301});
    EXPECT_FALSE(h.get("Game/Intro/bg").touchable()) << "the start tap inside the stage was lost";
}

// Every veil over the game darkens the whole window, the letterbox bars too (a dark veil that stops at the
// stage's edge frames the game in bright stripes), in a tall window and in a very wide one, and a click on a
// bar still does nothing: the overlay stays, waiting for its own buttons.
TEST(ScreenFitTest, EveryVeilDarkensTheBarsTooAndTheBarsStillTakeNoTouches) {
    const struct {
        const char* name;
        bool families, drawnAlert;
        std::function<void(GameHarness&)> open;
        const char* shown;  // what is on screen while the overlay is open
    } cases[] = {
        {"message popup", false, false, [](GameHarness& h) { h.main().showPopup("conn_err"); },
         "Main/PopMsg"},
        {"exit popup", false, false, [](GameHarness& h) { h.back(); }, "Main/PopExit"},
        {"parental gate", true, false, [](GameHarness& h) { h.tapOn("Game/Intro/moreGamesBtn"); },
         "Main/ParentalGate"},
        {"alert", false, true,
         [](GameHarness& h) {
             h.fakes().alerts.show("Rate", "Do you like it?", {"YES", "NO"}, [](int) {});
         },
         "Main/AlertLayer/veil"},
    };
    const std::pair<int, int> windows[] = {{1080, 2400}, {4000, 1080}};
    for (const auto& c : cases)
        for (auto [width, height] : windows) {
            const std::string shape = std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(std::string(c.name) + " at " + shape);
            GameHarness::Options o{.width = width, .height = height, .families = c.families};
            if (c.drawnAlert) o.prepare = [](plat::FakeServices& f) { f.alerts.drawnByGame = true; };
            GameHarness h(o);
            h.settleTitle();
            ASSERT_TRUE(h.app().view().letterboxed());
            const eng::Rect stage = h.app().view().area();
            const eng::Bitmap before = drawnFrame(h);
            c.open(h);
            h.advance(0.5);  // its opening stretch is over
            ASSERT_TRUE(h.get(c.shown).visible());
            const eng::Bitmap after = drawnFrame(h);
            h.shootIfAsked("veil-" + shape + "-" + c.name);
            // Both bars, at their outer edges, middles and the stage's edges.
            std::vector<eng::Point> points;
            const bool tall = stage.y > 0;
            const float along[] = {2, tall ? float(width) / 2 : float(height) / 2,
                                   tall ? float(width) - 3 : float(height) - 3};
            const float across[] = {
                2,
                tall ? stage.y / 2 : stage.x / 2,
                (tall ? stage.y : stage.x) - 3,
                (tall ? stage.bottom() : stage.right()) + 2,
                tall ? (stage.bottom() + float(height)) / 2 : (stage.right() + float(width)) / 2,
                (tall ? float(height) : float(width)) - 3};
            for (float a : along)
                for (float b : across) points.push_back(tall ? eng::Point{a, b} : eng::Point{b, a});
            for (eng::Point p : points) {
                const Rgb was = rgbAt(before, int(p.x), int(p.y)), now = rgbAt(after, int(p.x), int(p.y));
                EXPECT_LT(now.r + now.g + now.b, (was.r + was.g + was.b) * 0.9)
                    << "the bar at " << p.x << ", " << p.y;
            }
            clickAt(h, tall ? eng::Point{float(width) / 2, stage.y / 2}
                            : eng::Point{stage.x / 2, float(height) / 2});
            clickAt(h, tall ? eng::Point{float(width) / 2, (stage.bottom() + float(height)) / 2}
                            : eng::Point{(stage.right() + float(width)) / 2, float(height) / 2});
            EXPECT_TRUE(h.get(c.shown).visible()) << "a click on a bar closed it";
            if (c.drawnAlert) {
                EXPECT_TRUE(h.fakes().alerts.isOpen());
            }
        }
}

TEST(ScreenFitTest, AtTheStagesOwnSizeNothingChanges) {
    // 480 x 800 with the aspect kept draws exactly the stretched frame, from the pictures at scale 1.
    eng::Bitmap frames[2];
    for (bool keep : {true, false}) {
        GameHarness h({.keepAspect = keep});
        h.settleTitle();
        EXPECT_FALSE(h.app().view().letterboxed());
        EXPECT_EQ(h.app().contentScale(), 1);
        EXPECT_EQ(Assets::contentScaleFactor(), 1);
        EXPECT_EQ(Assets::getAtlas().source()->scale(), 1.f);
        frames[keep] = drawnFrame(h);
    }
    ASSERT_FALSE(frames[0].empty());
    EXPECT_TRUE(frames[0].pixels() == frames[1].pixels());
}

TEST(ScreenFitTest, AtTenEightyByNineteenTwentyTextAndOutlinesAreSharperThanTheScaleOnePicturesScaledUp) {
    // The same title at 1080 x 1920 from both sets: the pictures drawn at scale 2 have steeper edges in
    // the start button's text and in the title's outlined lettering than scale 1 stretched 2.25 times.
    double text[3] = {}, outline[3] = {};
    for (int scale : {1, 2}) {
        GameHarness h({.width = 1080, .height = 1920, .contentScale = scale});
        h.settleTitle();
        h.advance(2);  // the title's lettering has dropped into place
        EXPECT_EQ(Assets::contentScaleFactor(), scale);
        const eng::Bitmap frame = drawnFrame(h);
        h.shootIfAsked("screenfit-1080x1920-scale" + std::to_string(scale));
        text[scale] = edgeEnergy(frame, deviceBounds(h, h.get("Game/Intro/tabStart")));
        outline[scale] = edgeEnergy(frame, deviceBounds(h, h.get("Game/Intro/title")));
    }
    std::printf("edge energy: text %.1f -> %.1f, outline %.1f -> %.1f\n", text[1], text[2], outline[1],
                outline[2]);
    EXPECT_GT(text[2], text[1] * 1.3);
    EXPECT_GT(outline[2], outline[1] * 1.3);
}

TEST(ScreenFitTest, TheScaleFollowsTheWindowAndFramesMeasureTheSameInStageUnits) {
    // Chosen from the window before any texture exists: 1.5 device pixels per stage unit and more take
    // the pictures at scale 2, whose every frame has the name and the size of its scale-1 twin.
    std::map<std::string, std::pair<float, float>> sizes[3];
    for (auto [w, hgt, scale] : {std::tuple{719, 1199, 1}, std::tuple{720, 1200, 2}}) {
        GameHarness h({.width = w, .height = hgt, .boot = false});
        EXPECT_EQ(h.app().contentScale(), scale) << w << "x" << hgt;
        EXPECT_EQ(Assets::contentScaleFactor(), scale);
        for (eng::TextureAtlas* atlas :
             {&Assets::getCommons(), &Assets::getAtlas(), &Assets::getAtlas2(), &Assets::getAtlas3(),
              &Assets::getAtlasIcon(), &Assets::getAtlasDeco(), &Assets::getBg(), &Assets::getAdfree()}) {
            EXPECT_EQ(atlas->source()->scale(), float(scale));
            for (const std::string& name : atlas->names())
                sizes[scale][name] = {atlas->texture(name)->width(), atlas->texture(name)->height()};
        }
    }
    ASSERT_FALSE(sizes[1].empty());
    EXPECT_EQ(sizes[1], sizes[2]);
}

TEST(ScreenFitTest, TheClassicLayerCoversTheStagesRectangleSoPopupsSitOnTheStage) {
    // Letterboxed at 1080 x 2400 the classic layer is the 1080 x 1800 rectangle 300 pixels down: the
    // message popup is placed and scaled as on a 1080 x 1800 phone and drawn over the stage's centre.
    GameHarness h({.width = 1080, .height = 2400});
    h.settleTitle();
    EXPECT_EQ(h.app().viewWidth(), 1080);
    EXPECT_EQ(h.app().viewHeight(), 1800);
    EXPECT_FLOAT_EQ(h.app().classicStage().stageHeight(), 1800);
    auto& pop = h.get("Main/PopMsg");
    EXPECT_EQ(pop.x(), 540);
    EXPECT_EQ(pop.y(), 810);
    h.main().showPopup("conn_err");
    h.advance(0.5);
    EXPECT_FLOAT_EQ(pop.scaleX(), 2.25f);
    EXPECT_FLOAT_EQ(pop.scaleY(), 2.25f);
    // The mouse on its OK button, in window pixels, closes it.
    const eng::Rect ok = h.get("Main/PopMsg/msgOk").bounds(nullptr);
    clickAt(h, {ok.centre().x, ok.centre().y + 300});
    h.advance(0.5);
    EXPECT_FALSE(pop.visible());
}
