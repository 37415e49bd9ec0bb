// The cutting board's knife and its strokes.
#include "game/objects/maker/CutKnife.h"

#include <algorithm>

#include <memory>
#include <numbers>

#include "engine/anim/Juggler.h"
#include "engine/display/Container.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/maker/CutTemplete.h"
#include "game/screens/InGame.h"

namespace {
using T = CutTemplete;
constexpr float RAD = std::numbers::pi_v<float> / 180.f;
constexpr int ROW_LOOK = 0, ORDINARY_LOOK = 1;
}  // namespace

CutKnife::CutKnife(eng::Container& parent, std::vector<const eng::Texture*> frames, bool& armed, Board board)
    : _armed(armed), _board(std::move(board)) {
    auto k = std::make_unique<eng::MovieClip>(std::move(frames));
    k->setName("knife");
    k->stop();
    k->setCurrentFrame(ORDINARY_LOOK);
    k->setPivot(30, 80);
    k->setPosition(T::KNIFE_X, T::KNIFE_Y);
    _clip = parent.addChild(std::move(k));
}

void CutKnife::listen() {
    if (_listening) return;
    _listening = true;
    _clip->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onTouch(e); });
}

void CutKnife::deafen() {
    _clip->clearHandler(eng::TouchEvent::TOUCH);
    _listening = false;
}

void CutKnife::park() {
    eng::Juggler::main().removeTweens(_clip);
    _clip->setCurrentFrame(ORDINARY_LOOK);
    _clip->setVisible(true);
    _clip->setAlpha(1);
    _clip->setRotation(0);
    _clip->setPosition(T::KNIFE_PARK_X, T::KNIFE_Y);
}

void CutKnife::comeIn() {
    listen();
    _clip->setVisible(true);
    if (_clip->x() > 480 || _clip->alpha() < 1)
        eng::Juggler::main().tween(_clip, T::KNIFE_IN_TIME).toX(T::KNIFE_X).fadeTo(1);
}

bool CutKnife::goOut() {
    if (!_clip->visible() || _clip->alpha() <= 0) return false;
    eng::Juggler::main().tween(_clip, T::KNIFE_OUT_TIME).fadeTo(0);
    return true;
}

void CutKnife::home() {
    _clip->setPosition(T::KNIFE_X, T::KNIFE_Y);
    _clip->setRotation(0);
    // A knife that is gone cannot be grabbed by a tap meant for the food; knife in shows it again.
    if (_clip->alpha() <= 0) _clip->setVisible(false);
}

void CutKnife::turnTo(float degrees) {
    if (_clip->rotation() == degrees) return;
    eng::Juggler::main().tween(_clip, T::KNIFE_TURN_TIME).rotateTo(degrees);
}

void CutKnife::showRowLook() {
    _clip->setCurrentFrame(ROW_LOOK);
}

eng::Point CutKnife::grabPoint() const {
    const float x = _clip->x() > 480 ? T::KNIFE_X : _clip->x();
    return _clip->parent()->localToGlobal({x, _clip->y()});
}

void CutKnife::onTouch(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    const bool rowCut = _board.rowCut();
    auto cut = [this] { _board.cut(); };
    if (te.getTouch(_clip, eng::TouchPhase::Began)) {
        if (_clip->currentFrame() == ROW_LOOK) {
            _clip->setCurrentFrame(ORDINARY_LOOK);
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        }
        if (rowCut) {
            _clip->setCurrentFrame(ROW_LOOK);
            _armed = true;  // a row cut is armed by the touch-down itself
        }
    } else if (const eng::Touch* t = te.getTouch(_clip, eng::TouchPhase::Moved)) {
        // The knife follows the finger from wherever it was grabbed; the stroke is judged after the move.
        const eng::Point d = t->movement(_clip->parent());
        _clip->setPosition(_clip->x() + d.x, _clip->y() + d.y);
        const bool onLine = _board.onLine({_clip->x(), _clip->y()});
        if (rowCut) {
            if (d.x < -T::MIN_STROKE && onLine) cut();
        } else if (_clip->rotation() * RAD < T::SIDEWAYS_RADIANS) {
            // Turned to -90 degrees: leftward arms, rightward cuts.
            if (d.x > T::MIN_STROKE) {
                if (onLine) cut();
            } else if (d.x < 0) {
                _armed = true;
            }
        } else if (d.y > T::MIN_STROKE) {
            if (onLine) cut();
        } else if (d.y < 0) {
            _armed = true;
        }
    } else if (const eng::Touch* e = te.getTouch(_clip); e && e->phase == eng::TouchPhase::Ended) {
        // Asked without a phase: a finger taken off by leaving the app ends the stroke too.
        _armed = false;
        // Let go off the screen or over its masked bottom edge, the knife comes back where a finger can
        // take it again (the board lies at the stage's origin).
        // Where the knife really lies (grabPoint() answers its place on the board while it is parked
        // beyond the right edge, which a finger can drag it to as well).
        InGame::keepInReach(*_clip, _clip->parent()->localToGlobal({_clip->x(), _clip->y()}));
        if (_board.lifted) _board.lifted();
    }
}
