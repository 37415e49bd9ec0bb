// The curry script: each action is a numbered chain of steps joined by the pot's delayed calls.
#include "game/objects/PotCurry.h"

#include <cmath>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/DishObj.h"
#include "game/objects/PotObj.h"
#include "game/screens/InGame.h"

namespace {

// The block slides in from x 580 to 280, where it is tapped, and leaves again to 600; y stays 90
// throughout.
constexpr float BUTTER_Y = 90, BUTTER_FROM_X = 580, BUTTER_ON_X = 280, BUTTER_AWAY_X = 600;
constexpr float BOX_ON_X = 390, BOX_PARKED_X = 612;
constexpr int LOOP = 999;
constexpr int STIR_FIRST = 3, STIR_LAST = 6;  // fryBe's stir cycle
constexpr int CURRY_FRAMES = 4;               // the curry layers' simmer cycle
constexpr int LOOP_POINTS = 16;               // points of one turn of an expected stir

eng::Juggler& juggler() {
    return eng::Juggler::main();
}

SoundMgr& sound() {
    return SoundMgr::getInstance();
}

}  // namespace

// Starts or resumes one action at the given step. A chain runs on timers until it needs the child,
// then rests until its next step is asked for, and its last step calls nextAct. "dish" ignores the
// step, since the tray's own handler drives it, and an unknown type does nothing.
void PotCurry::act(const std::string& type, int step) {
    if (type == "butter") {
        butter(step);
    } else if (type == "dish") {
        if (!_pot._dishTray) return;
        _pot._dishTray->init([this](int frame) { _pot.dishHandler(frame); });
        _pot._dishTray->show(FIRST_TRAY);
        expectTray();
    } else if (type == "handle1") {
        handle1(step);
    } else if (type == "curry") {
        curry(step);
    } else if (type == "handle2") {
        handle2(step);
    }
}

void PotCurry::expectTray() {
    // The tray takes a tap once it has slid in.
    PotObj& pot = _pot;
    // The bounds are read inside the delayed call, not before it, so the expected tap is where the
    // tray lies at that moment.
    pot.after(DishObj::TOUCH_DELAY, [&pot] {
        const eng::Rect r = pot._dishTray->bounds(nullptr);
        GameLog::expect("tap", {r.centre()});
    });
}

// Steps 0 and 1 follow each other; step 1 schedules nothing, so the chain rests there until step 2
// is asked for. Steps 2 to 5 then run on timers, each delay covering the movement it waits for.
void PotCurry::butter(int step) {
    PotObj& p = _pot;
    eng::Juggler& j = juggler();
    switch (step) {
        case 0:
            p.butterAni->setCurrentFrame(0);
            p.butterAni->stop();
            p.butterAni->setVisible(true);
            p.butterObj->setVisible(false);
            p.butterBody->setPosition(BUTTER_FROM_X, BUTTER_Y);
            p.butterBody->setVisible(true);
            j.tween(p.butterBody, PotObj::SLIDE_TIME).toX(BUTTER_ON_X);
            p.after(PotObj::SLIDE_TIME, [this] { butter(1); });
            break;
        case 1:
            p._inGame->showTouchArrow(350, 100);
            p.listen(p.butterBody, true);
            // The block itself: the body's bounds also hold the pat beside it, over the pot's rim.
            p.expectTap(p.butterBody->childByName("butter"));
            break;
        case 2:
            GameLog::expectNone();
            p._inGame->hideTouchArrow();
            p.butterAni->play();
            p.after(0.2, [] { sound().playSound(SoundMgr::SOUND_booook); });
            p.after(0.8, [this] { butter(3); });
            break;
        case 3:
            p.butterAni->setVisible(false);
            p.butterObj->setPosition(-84, 216);
            // The tween below ends at alpha 0, so without this reset a second run would show no
            // falling pat.
            p.butterObj->setAlpha(1);
            p.butterObj->setCurrentFrame(0);
            p.butterObj->setVisible(true);
            p.butterObj->play();
            // The pat drifts 26 left and 44 down as it fades out, while potInButter fades in with
            // the same length and easing, so one seems to melt into the other. Step 4 comes after
            // the same second.
            j.tween(p.butterObj, 1, eng::Ease::InCirc).moveTo(-110, 260).fadeTo(0);
            p.potInButter->setAlpha(0);
            p.potInButter->setVisible(true);
            j.tween(p.potInButter, 1, eng::Ease::InCirc).fadeTo(1);
            p.setPotSound(SoundMgr::SOUND_OIL1, LOOP);
            p.after(1, [this] { butter(4); });
            break;
        case 4:
            p.butterObj->stop();
            p.butterObj->setVisible(false);
            j.tween(p.butterBody, PotObj::SLIDE_TIME).toX(BUTTER_AWAY_X);
            p.after(PotObj::SLIDE_TIME, [this] { butter(5); });
            break;
        case 5:
            p.butterBody->setVisible(false);
            p.nextAct();
            break;
        default:
            break;
    }
}

// Each tray taken puts its food into the pot: the tray number less FIRST_TRAY is the frame of
// fryBe, so the first tray shows frame 0.
void PotCurry::dishHandler(int frame) {
    PotObj& p = _pot;
    p.fryBe->setCurrentFrame(frame - FIRST_TRAY);
    p.fryBe->setVisible(true);
    // The food lands slightly wide and flat, then springs back to its true scale.
    p.fryBe->setScaleX(1.05f);
    p.fryBe->setScaleY(0.95f);
    // A tween left from the previous tray would pull at the same scale, so it goes before the new
    // one starts.
    juggler().removeTweens(p.fryBe);
    juggler().tween(p.fryBe, 0.3, eng::Ease::OutElastic).scaleTo(1);
    // Trays before the last bring on the next one after half a second; the last one ends the act
    // instead.
    if (frame < LAST_TRAY) {
        p.after(0.5, [this] {
            _pot._dishTray->showNext();
            expectTray();
        });
    } else {
        GameLog::expectNone();
        p.after(0.3, [this] { _pot.nextAct(); });
    }
}

void PotCurry::stirFrame() {
    eng::MovieClip* fryBe = _pot.fryBe;
    const int f = fryBe->currentFrame();
    // Runs 3, 4, 5, 6 and back to 3. A frame outside the cycle, such as one left by the trays,
    // also goes to 3, so the first stir enters the cycle from anywhere.
    fryBe->setCurrentFrame(f >= STIR_FIRST && f < STIR_LAST ? f + 1 : STIR_FIRST);
}

// The moves argument is the number still needed, so the same method serves a fresh stir and one
// taken up again after the finger was lifted.
void PotCurry::expectStir(eng::Image* handle, int moves) {
    // Press on the tool's tip (its pivot), which then follows the finger exactly, and circle inside the
    // pot's contents through the tip's own place, so every move of a turn counts.
    const eng::Point tip = handle->localToGlobal({handle->pivotX(), handle->pivotY()});
    const eng::Rect area = _pot.fryBe->bounds(nullptr);
    const eng::Point centre = area.centre();
    std::vector<eng::Point> path;
    // A quarter of each side as radius keeps the turn well inside the contents: an area 200 wide
    // gives rx 50, a turn 100 across.
    const float rx = area.width * 0.25f, ry = area.height * 0.25f;
    const eng::Point start = {centre.x + rx, centre.y};
    // From the tip to the turn's start and back closes the loop.
    const int approach = 8;
    // Here t runs from 0 to 7/8 and stops short of the start, because the turn's first point, at
    // angle 0, is that start.
    for (int i = 0; i < approach; ++i) {
        const float t = static_cast<float>(i) / approach;
        path.push_back({tip.x + (start.x - tip.x) * t, tip.y + (start.y - tip.y) * t});
    }
    for (int i = 0; i < LOOP_POINTS; ++i) {
        // Sixteen points lie 22.5 degrees apart; i = 4 gives the point straight below the centre.
        // The end of the turn is left to the way back, whose first point is the start again.
        const double a = 2 * 3.14159265358979 * i / LOOP_POINTS;
        path.push_back({centre.x + rx * static_cast<float>(std::cos(a)),
                        centre.y + ry * static_cast<float>(std::sin(a))});
    }
    for (int i = 0; i < approach; ++i) {
        const float t = static_cast<float>(i) / approach;
        path.push_back({start.x + (tip.x - start.x) * t, start.y + (tip.y - start.y) * t});
    }
    // Only the turn itself is sure to count (the approach may start outside when the tool was left there).
    const int repeat = moves / LOOP_POINTS + 1;
    // For 40 moves, 40 / 16 + 1 gives 3 turns, whose 48 circle points cover the count. The
    // division rounds down, so the extra turn makes up the remainder; an exact multiple gets one
    // to spare.
    GameLog::expect("stir", path, 0, repeat);
}

// Steps 0 and 1 bring the tool in and arm it. touchHandler then asks for step 2 on counted moves
// and step 3 on the one that reaches the goal; step 4 follows by timer.
void PotCurry::handle1(int step) {
    PotObj& p = _pot;
    switch (step) {
        case 0:
            p.handle1->setX(HANDLE_PARKED_X);
            p.handle1->setVisible(true);
            juggler().tween(p.handle1, PotObj::SLIDE_TIME).toX(HANDLE_ON_X);
            p.after(PotObj::SLIDE_TIME, [this] { handle1(1); });
            break;
        case 1:
            // Both tools share this counter, so it must be zero before the tool starts to listen,
            // or moves from an earlier stir would count towards this one.
            p._spinCnt = 0;
            p.spin->setCurrentFrame(0);
            p.spin->setVisible(true);
            p.spin->play();
            p.setPotSound(SoundMgr::SOUND_OIL3, LOOP);
            p.listen(p.handle1, true);
            expectStir(p.handle1, STIR_FRY_MOVES);
            break;
        case 2:
            // The count already includes the present move, so the food changes frame once in every
            // STIR_FRY_STEP counted moves and stands still when the finger does.
            if (p._spinCnt % STIR_FRY_STEP == 0) stirFrame();
            break;
        case 3:
            GameLog::expectNone();
            p.spin->setVisible(false);
            p.spin->stop();
            p.setPotSound(SoundMgr::SOUND_OIL1, LOOP);
            p.listen(p.handle1, false);
            juggler().tween(p.handle1, PotObj::SLIDE_TIME).toX(HANDLE_PARKED_X);
            p.after(PotObj::SLIDE_TIME, [this] { handle1(4); });
            break;
        case 4:
            p.handle1->setVisible(false);
            p.nextAct();
            break;
        default:
            break;
    }
}

// Step 0 ends by arming the box and schedules no further step; step 1 has to be asked for, and
// steps 2 to 6 then follow on timers.
void PotCurry::curry(int step) {
    PotObj& p = _pot;
    eng::Juggler& j = juggler();
    switch (step) {
        case 0:
            p.curryBox->setRotation(0);
            p.curryBox->setX(BOX_PARKED_X);
            p.curryBox->setVisible(true);
            j.tween(p.curryBox, PotObj::SLIDE_TIME).toX(BOX_ON_X);
            // The box is armed only after its slide, so the expected tap is taken from where it
            // comes to rest.
            p.after(PotObj::SLIDE_TIME, [this] {
                _pot.listen(_pot.curryBox, true);
                _pot.expectTap(_pot.curryBox);
            });
            break;
        case 1:
            GameLog::expectNone();
            j.tween(p.curryBox, PotObj::SLIDE_TIME).rotateTo(-65);
            p.after(PotObj::SLIDE_TIME, [this] { curry(2); });
            break;
        case 2:
            p.powder->start(2);
            sound().playSound(SoundMgr::SOUND_POWDER_DROP);
            GameLog::log("emitter", {{"name", "curryPowder"}, {"seconds", 2}});
            // The powder runs for 2 seconds, but the heap starts to grow after 1, while it is
            // still falling. Step 4 comes at 1 + 1.1 = 2.1 seconds, so the box tips back just
            // after the powder ends.
            p.after(1, [this] { curry(3); });
            break;
        case 3:
            p.curryPowder->setAlpha(1);
            p.curryPowder->setScale(0.3f);
            p.curryPowder->setVisible(true);
            // The heap stays at half alpha when this act ends; startSimmer fades it out once the
            // curry is stirred.
            j.tween(p.curryPowder, 1.2, eng::Ease::OutCirc).scaleTo(1).fadeTo(0.5f);
            p.after(1.1, [this] { curry(4); });
            break;
        case 4:
            j.tween(p.curryBox, 0.3).rotateTo(0);
            p.after(0.3, [this] { curry(5); });
            break;
        case 5:
            j.tween(p.curryBox, PotObj::SLIDE_TIME).toX(BOX_PARKED_X);
            p.after(0.6, [this] { curry(6); });
            break;
        case 6:
            p.curryBox->setVisible(false);
            p.nextAct();
            break;
        default:
            break;
    }
}

// Runs like handle1, except that counted moves do not drive the pictures: the first one starts the
// simmer, which then goes on frame by frame even if the finger rests.
void PotCurry::handle2(int step) {
    PotObj& p = _pot;
    eng::Juggler& j = juggler();
    switch (step) {
        case 0:
            // Step 3 hides the food under the finished curry, so a new run has to show it again.
            p.fryBe->setVisible(true);
            p.handle2->setX(HANDLE_PARKED_X);
            p.handle2->setVisible(true);
            j.tween(p.handle2, PotObj::SLIDE_TIME).toX(HANDLE_ON_X);
            p.after(PotObj::SLIDE_TIME, [this] { handle2(1); });
            break;
        case 1:
            p._spinCnt = 0;
            p._spinTimer = 0;
            // Step 2 starts the simmer only while this is false, so it must be cleared before the
            // tool listens.
            _simmering = false;
            p.spin->setCurrentFrame(0);
            p.spin->setVisible(true);
            p.spin->play();
            p.listen(p.handle2, true);
            p.potInCurryA->setAlpha(0);
            p.potInCurryA->setVisible(true);
            expectStir(p.handle2, CURRY_MOVES);
            break;
        case 2:
            // The first counted move starts the simmer, however many more come before the next frame.
            if (!_simmering) startSimmer();
            break;
        case 3:
            GameLog::expectNone();
            p.spin->setVisible(false);
            p.spin->stop();
            p.listen(p.handle2, false);
            j.tween(p.handle2, PotObj::SLIDE_TIME).toX(HANDLE_PARKED_X);
            // If the goal is reached within 0.2 seconds of the simmer's start, the fade to 0.8 is
            // still running and would overwrite the full alpha set next.
            j.removeTweens(p.potInCurryA);
            p.potInCurryA->setAlpha(1);
            p.potInCurryB->setAlpha(1);
            p.potInCurryB->setVisible(true);
            // The food is only hidden. This chain does not clear the frame handler, so the curry
            // layers keep simmering after the act until stop() is called.
            p.fryBe->setVisible(false);
            p.after(PotObj::SLIDE_TIME, [this] { handle2(4); });
            break;
        case 4:
            p.stopMixSound();
            p.handle2->setVisible(false);
            p.nextAct();
            break;
        default:
            break;
    }
}

void PotCurry::startSimmer() {
    PotObj& p = _pot;
    eng::Juggler& j = juggler();
    _simmering = true;
    j.tween(p.potInCurryA, 0.2).fadeTo(0.8f);
    j.tween(p.water, 0.2).fadeTo(0);
    j.tween(p.curryPowder, 0.2).fadeTo(0);
    // The pot is the handler's key, and stop() clears it by the same key; change both together.
    j.setFrameHandler(&p, [this](double) { fryBeEnterHandler(); });
    p.startMixSound();
}

// Called once a frame and blind to the elapsed time, so the simmer's pace follows the frame rate.
// Only every SIMMER_STEP-th call moves the pictures on.
void PotCurry::fryBeEnterHandler() {
    PotObj& p = _pot;
    ++p._spinTimer;
    if (p._spinTimer % SIMMER_STEP != 0) return;
    stirFrame();
    // potInCurryB advances while still hidden too, so it is already moving when step 3 shows it.
    // Frame 3 wraps to 0.
    for (eng::MovieClip* layer : {p.potInCurryA, p.potInCurryB})
        layer->setCurrentFrame((layer->currentFrame() + 1) % CURRY_FRAMES);
}

// Ends the simmer only; delayed steps and the mixing sound are not touched here. With the flag
// cleared, a later step 2 can start the simmer again.
void PotCurry::stop() {
    juggler().clearFrameHandler(&_pot);
    _simmering = false;
}

// Serves both tools. A release is dealt with first and ends the call; otherwise a move drags the
// tool, and is counted only if its tip ends over the contents.
void PotCurry::touchHandler(eng::Event& event, eng::Image* handle) {
    PotObj& p = _pot;
    auto& te = static_cast<eng::TouchEvent&>(event);
    // Once the tool is untouchable, a late move or release must neither count nor write a new
    // expected stir.
    if (!handle->touchable()) return;
    const bool first = handle == p.handle1;
    const int goal = first ? STIR_FRY_MOVES : CURRY_MOVES;
    // Let go short of the count (or taken off by leaving the app, hence asked without a phase): the rest
    // of the stirring, from where the tool lies now.
    for (const eng::Touch* t : te.getTouches(handle))
        if (t->phase == eng::TouchPhase::Ended) {
            // Let go where a finger cannot take it again, the tool comes back within reach.
            InGame::keepInReach(*handle, handle->localToGlobal({handle->pivotX(), handle->pivotY()}));
            // With a goal of 100 and 70 moves made, 30 are left, which expectStir turns into 30 /
            // 16 + 1 = 2 turns.
            expectStir(handle, goal - p._spinCnt);
            return;
        }
    const eng::Touch* touch = te.getTouch(handle, eng::TouchPhase::Moved);
    if (!touch) return;
    const eng::Point move = touch->movement(&p);
    handle->setPosition(handle->x() + move.x, handle->y() + move.y);
    // The tip counts when it lies over the pot's contents, shown or not, in their current frame.
    const eng::Point tip = p.fryBe->globalToLocal(p.localToGlobal({handle->x(), handle->y()}));
    const eng::Rect area{0, 0, p.fryBe->textureWidth(), p.fryBe->textureHeight()};
    // Outside the contents the tool still follows the finger, but the move brings no count, step
    // or sound.
    if (!area.contains(tip)) return;
    ++p._spinCnt;
    if (p._spinCnt % LOG_EVERY == 0)
        GameLog::log("stir", {{"tool", first ? "handle1" : "handle2"}, {"count", p._spinCnt}});
    // The test is for equality, so step 3, which leads to nextAct, is asked for once per stir; a
    // move past the goal gets step 2 instead.
    const int step = p._spinCnt == goal ? 3 : 2;
    if (first)
        handle1(step);
    else
        handle2(step);
    // A remainder of 1 sounds the first counted move at once, then one every HOOK_EVERY moves: a
    // spacing of 10 would give moves 1, 11 and 21.
    if (p._spinCnt % HOOK_EVERY == 1)
        sound().playSound(eng::Random::shared().next() < 0.5 ? SoundMgr::SOUND_HOOK_IN
                                                             : SoundMgr::SOUND_HOOK_OUT);
}
