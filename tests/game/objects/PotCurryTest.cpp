// The curry of scene 18: the counted moves of the two stirring tools, the pot contents' frame steps,
// the mixing sound that starts once, and the simmer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/InputEvent.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/PotCurry.h"
#include "game/objects/PotObj.h"
#include "game/util/PlindoUtil.h"
#include "tests/game/objects/RangeTestUtil.h"

using namespace kitchen_test;
using namespace range_test;

namespace {

class PotCurryTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.advance(0.4);
        pot = &h.get<PotObj>(POT);
        fryBe = &h.get<eng::MovieClip>(std::string(POT) + "/fryBe");
    }
    // Plays the scene until `tool` waits for the stir.
    eng::Image& reach(const std::string& tool) {
        eng::Image& handle = h.get<eng::Image>(std::string(POT) + "/" + tool);
        EXPECT_TRUE(playUntil(h, [&] { return pot->nowType() == tool && handle.touchable(); }));
        return handle;
    }
    // The tool's tip (its pivot) on the stage.
    eng::Point tip(eng::Image& handle) { return handle.localToGlobal({handle.pivotX(), handle.pivotY()}); }
    // A point on a small circle inside the pot's contents, `i` moves round.
    eng::Point inside(int i) {
        const eng::Rect r = fryBe->bounds(nullptr);
        const double a = 2 * M_PI * i / 12;
        return {r.x + r.width / 2 + 40 * static_cast<float>(std::cos(a)),
                r.y + r.height / 2 + 15 * static_cast<float>(std::sin(a))};
    }
    // Takes the tool by its tip and moves it onto the first point of the circle (that move counts).
    void take(eng::Image& handle) {
        const eng::Point t = tip(handle);
        h.touch(0, eng::TouchPhase::Began, t.x, t.y);
    }
    size_t mixStarts() {
        size_t n = 0;
        for (const auto& e : h.events("loop"))
            if (e.value("name", "") == SoundMgr::SOUND_MIX && e.value("on", false)) ++n;
        return n;
    }

    GameHarness h{atScene(18)};
    PotObj* pot = nullptr;
    eng::MovieClip* fryBe = nullptr;
};

}  // namespace

TEST_F(PotCurryTest, TheStirFryStepsEveryFourthCountedMoveAndEndsAtTheHundredAndFortieth) {
    eng::Image& handle = reach("handle1");
    EXPECT_EQ(fryBe->currentFrame(), 3) << "four trays tipped in";
    EXPECT_EQ(h.events("expect").back()["what"], "stir");
    take(handle);
    std::vector<int> steps;
    int frame = fryBe->currentFrame();
    for (int i = 0; i < PotCurry::STIR_FRY_MOVES; ++i) {
        const eng::Point p = inside(i);
        h.touch(0, eng::TouchPhase::Moved, p.x, p.y);
        if (fryBe->currentFrame() != frame) steps.push_back(pot->spinCnt());
        frame = fryBe->currentFrame();
        ASSERT_EQ(pot->spinCnt(), i + 1);
    }
    std::vector<int> expected;
    for (int c = 4; c < PotCurry::STIR_FRY_MOVES; c += 4) expected.push_back(c);
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(handle.touchable()) << "done at 140 with the finger still down";
    const eng::Point p = inside(0);
    h.touch(0, eng::TouchPhase::Moved, p.x, p.y);
    EXPECT_EQ(pot->spinCnt(), PotCurry::STIR_FRY_MOVES);
    h.touch(0, eng::TouchPhase::Ended, p.x, p.y);
    EXPECT_EQ(h.events("stir").size(), 7u) << "a line every 20th count";
}

TEST_F(PotCurryTest, TheCurryStirringStartsTheMixingSoundOnceAndTheSimmerGoesOn) {
    eng::Image& handle = reach("handle2");
    // A drag that never reaches the pot's contents counts nothing and starts nothing.
    const eng::Point t = tip(handle);
    h.touch(0, eng::TouchPhase::Began, t.x, t.y);
    for (int i = 0; i < 20; ++i) h.touch(0, eng::TouchPhase::Moved, t.x + 4 * i, t.y + 8 * i + 60);
    h.touch(0, eng::TouchPhase::Ended, t.x + 80, t.y + 220);
    EXPECT_EQ(pot->spinCnt(), 0);
    EXPECT_EQ(mixStarts(), 0u);
    EXPECT_FALSE(pot->mixSoundPlaying());
    h.advance(0.5);
    EXPECT_EQ(pot->spinTimer(), 0) << "no simmer yet";

    // Back to the contents: three counted moves before the next frame start the sound once.
    const eng::Point now = tip(handle);
    const eng::Point target = inside(0);
    h.touch(0, eng::TouchPhase::Began, now.x, now.y);
    h.app().inject(eng::InputEvent::touch(0, eng::TouchPhase::Moved, target.x, target.y));
    for (int i = 1; i <= 2; ++i) {
        const eng::Point p = inside(i);
        h.app().inject(eng::InputEvent::touch(0, eng::TouchPhase::Moved, p.x, p.y));
    }
    h.frames(1);
    EXPECT_EQ(pot->spinCnt(), 3);
    EXPECT_EQ(mixStarts(), 1u);
    EXPECT_TRUE(pot->mixSoundPlaying());
    for (int i = 3; pot->spinCnt() < PotCurry::CURRY_MOVES && i < 400; ++i) {
        const eng::Point p = inside(i);
        h.touch(0, eng::TouchPhase::Moved, p.x, p.y);
    }
    EXPECT_EQ(pot->spinCnt(), PotCurry::CURRY_MOVES);
    EXPECT_EQ(mixStarts(), 1u);
    h.advance(0.5 - 2 * FRAME);
    EXPECT_TRUE(pot->mixSoundPlaying());
    h.advance(4 * FRAME);
    EXPECT_FALSE(pot->mixSoundPlaying()) << "stopped 0.5 s after the 150th";
    h.touch(0, eng::TouchPhase::Ended, target.x, target.y);

    // The finished curry simmers on: its layers turn a frame every eighth frame.
    auto& curryB = h.get<eng::MovieClip>(std::string(POT) + "/potInCurryB");
    EXPECT_TRUE(curryB.visible());
    const int before = pot->spinTimer();
    const int frameBefore = curryB.currentFrame();
    h.frames(16);
    EXPECT_EQ(pot->spinTimer(), before + 16);
    EXPECT_EQ(curryB.currentFrame(), (frameBefore + 2) % 4);
    h.shootIfAsked("curry_simmering");
}

TEST_F(PotCurryTest, TheButterTakesOneTapOnceTheTouchArrowShows) {
    const eng::Point knob = h.centreOf(std::string(RANGE) + "/power");
    h.touch(0, eng::TouchPhase::Began, knob.x, knob.y);
    h.frames(30);
    h.touch(0, eng::TouchPhase::Ended, knob.x, knob.y);
    ASSERT_EQ(pot->nowType(), "butter");
    auto& butter = h.get<eng::DisplayObject>(std::string(POT) + "/butterBody/butter");
    auto tapButter = [&] {
        const eng::Point c = h.centreOf(&butter);
        h.tap(c.x, c.y);
    };
    h.advance(0.3);
    tapButter();  // still sliding in: ignored
    h.advance(0.5);
    EXPECT_TRUE(soundTimes(h, SoundMgr::SOUND_booook).empty());
    EXPECT_FLOAT_EQ(h.get<eng::DisplayObject>(std::string(POT) + "/butterBody").x(), 280);
    tapButter();
    tapButter();  // a second tap while it drops does nothing more
    h.advance(1.0);
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_booook).size(), 1u);
    EXPECT_TRUE(pot->potSoundPlaying()) << "the butter sizzles";
    EXPECT_TRUE(h.get<eng::DisplayObject>(std::string(POT) + "/potInButter").visible());
    ASSERT_TRUE(h.advanceUntil([&] { return pot->nowType() == "dish"; }, 2));
}

// The child lets go of the stirring tool halfway, or the app takes the finger off it: the pot asks for
// the rest of the stirring, from where the tool's tip lies now.
TEST_F(PotCurryTest, AStirCutShortIsAskedForAgainWithTheRestOfItsMoves) {
    eng::Image& handle = reach("handle1");
    const nlohmann::json first = h.events("expect").back();
    ASSERT_EQ(first["what"], "stir");
    int moves = 0;
    auto stir = [&](int n) {
        take(handle);
        for (int i = 0; i < n; ++i, ++moves) {
            const eng::Point p = inside(moves);
            h.touch(0, eng::TouchPhase::Moved, p.x, p.y);
        }
    };
    stir(50);
    h.touch(0, eng::TouchPhase::Ended, tip(handle).x, tip(handle).y);
    const nlohmann::json afterLift = h.events("expect").back();
    ASSERT_EQ(afterLift["what"], "stir");
    EXPECT_LT(afterLift.value("repeat", 1), first.value("repeat", 1));
    EXPECT_NEAR(afterLift["path"][0][0].get<float>(), tip(handle).x, 1);

    stir(50);
    h.background();
    const nlohmann::json afterLeaving = h.events("expect").back();
    ASSERT_EQ(afterLeaving["what"], "stir");
    EXPECT_LT(afterLeaving.value("repeat", 1), afterLift.value("repeat", 1));
    h.foreground();

    stir(PotCurry::STIR_FRY_MOVES - 100);
    EXPECT_EQ(pot->spinCnt(), PotCurry::STIR_FRY_MOVES);
    EXPECT_FALSE(handle.touchable());
    EXPECT_EQ(h.events("expect").back()["what"], "none");
}

// The curry powder shaken from the box falls as dust: specks with the pot and the wall showing between
// them, not one solid beam; and, being the flour's dust without its blue, it never adds blue to what lies
// behind it.
TEST_F(PotCurryTest, TheCurryPowderFallsAsDustWithoutBlue) {
    auto& box = h.get<eng::Image>(std::string(POT) + "/curryBox");
    ASSERT_TRUE(playUntil(h, [&] { return pot->nowType() == "curry" && box.touchable(); }));
    h.tapOn(&box);
    h.advance(0.5 + 0.8);  // the box tilts, then pours for a while
    auto& powder = h.get(std::string(POT) + "/powder");
    const eng::Rect fall = powder.bounds(nullptr);
    ASSERT_GT(fall.height, 100) << "the powder is falling";
    const int x = static_cast<int>(fall.x), y = static_cast<int>(fall.y);
    const int w = static_cast<int>(fall.width), hh = static_cast<int>(fall.height);
    const eng::Bitmap with = PlindoUtil::captureStage(h.app().stage(), x, y, w, hh);
    powder.setVisible(false);
    const eng::Bitmap without = PlindoUtil::captureStage(h.app().stage(), x, y, w, hh);
    powder.setVisible(true);
    int dusted = 0, hidden = 0, blueAdded = 0;
    for (int j = 0; j < hh; ++j)
        for (int i = 0; i < w; ++i) {
            const std::uint32_t a = with.pixel(i, j), b = without.pixel(i, j);
            const int blueWith = static_cast<int>((a >> 8) & 0xFF),
                      blueWithout = static_cast<int>((b >> 8) & 0xFF);
            if (blueWith > blueWithout + 1) ++blueAdded;
            // Where the background holds blue, the share of it the powder took away is its cover there.
            if (blueWithout < 120) continue;
            const double cover = 1.0 - double(blueWith) / blueWithout;
            if (cover < 0.05) continue;
            ++dusted;
            if (cover > 0.97) ++hidden;
        }
    if (dusted == 0 && with.pixel(0, 0) == 0xFFFFFFFF) GTEST_SKIP() << "no renderer draws here";
    h.shootIfAsked("curry_powder");
    EXPECT_GT(dusted, 400) << "the powder shows";
    EXPECT_EQ(blueAdded, 0);
    EXPECT_LT(hidden, dusted / 8) << "the powder hides what lies behind it like a solid beam";
}
