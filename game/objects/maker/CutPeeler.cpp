// The peeler of the cutting board: skin picture, eraser, lattice and peel sounds.
#include "game/objects/maker/CutPeeler.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/maker/CutTemplete.h"
#include "game/screens/InGame.h"

namespace {
// The wait of 0.5 handed to the board is longer than the fade-out of 0.3, which leaves the peeler
// time to go home before a stage that waits it out.
constexpr double PEELER_FADE_IN = 0.2, PEELER_FADE_OUT = 0.3, NEXT_STAGE_DELAY = 0.5;
constexpr double PEEL0_ODDS = 0.6;
}  // namespace

// The skin is added before the peeler so that the peeler is drawn over it. Brush and eraser never
// join the board; they are only drawn into the skin's render texture.
CutPeeler::CutPeeler(CutTemplete& board, std::vector<const eng::Texture*> peelerFrames) : _board(board) {
    auto skin = std::make_unique<eng::Image>();
    skin->setName("skin");
    skin->setTouchable(false);
    skin->setVisible(false);
    _skinPicture = board.addChild(std::move(skin));

    _skinBrush = std::make_unique<eng::Image>();
    _eraser = std::make_unique<eng::Quad>(ERASER_W, ERASER_H, 0xFFFFFF);
    // Centred on its position, as the footprint in peel() is, so the points counted are those
    // under the erased patch.
    _eraser->setPivot(ERASER_W / 2, ERASER_H / 2);
    _eraser->setBlendMode(eng::BlendMode::Erase);

    auto peeler = std::make_unique<eng::MovieClip>(std::move(peelerFrames));
    peeler->setName("peeler");
    peeler->stop();
    peeler->setPivot(73, 10);
    peeler->setPosition(PEELER_X, 410);
    peeler->setVisible(false);
    peeler->setTouchable(false);
    // Set once for good; whether the peeler answers a new touch is switched with setTouchable().
    peeler->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onTouch(e); });
    _peeler = board.addChild(std::move(peeler));
}

CutPeeler::~CutPeeler() {
    // The completion callback holds `this`, so it must be taken off a sound still playing before
    // the peeler is gone.
    if (_sound) SoundMgr::getInstance().clearSoundComplete(*_sound);
}

void CutPeeler::present(const eng::Texture* skin, eng::Point skinPos, int target) {
    eng::Juggler& j = eng::Juggler::main();
    _peelSoundFlag = _peelSoundFlag2 = true;
    _peelFlag = true;

    // A fade-out left from the last peeling would otherwise work against the fade-in started
    // below.
    j.removeTweens(_peeler);
    _peeler->setPosition(PEELER_X, PEELER_Y);
    _peeler->setCurrentFrame(0);
    _peeler->setVisible(true);
    _peeler->setAlpha(0);
    j.tween(_peeler, PEELER_FADE_IN).fadeTo(1);
    _peeler->setTouchable(true);

    // Rounded up and at least 1, so the render texture has a valid size even without a skin.
    const int w = skin ? std::max(1, static_cast<int>(std::ceil(skin->width()))) : 1;
    const int h = skin ? std::max(1, static_cast<int>(std::ceil(skin->height()))) : 1;
    // The picture lets go of the old texture before the RenderTexture it came from is replaced.
    _skinPicture->setTexture(nullptr);
    _skinRender = std::make_unique<eng::RenderTexture>(w, h);
    _skinPicture->setTexture(_skinRender->texture());
    _skinPicture->setSize(static_cast<float>(w), static_cast<float>(h));
    _skinPicture->setVisible(true);
    _skinBrush->setTexture(skin);
    // The brush is reused, so it has to take the size of each new skin.
    _skinBrush->readjustSize();
    _skinBrush->setPosition(0, 0);
    _skinRender->clear();
    _skinRender->draw(*_skinBrush);

    _skinPos = skinPos;
    j.removeTweens(_skinPicture);
    _skinPicture->setPosition(skinPos.x, skinPos.y - CutTemplete::DROP_RAISE);
    _skinPicture->setAlpha(0);
    j.tween(_skinPicture, CutTemplete::DROP_TIME).moveTo(skinPos.x, skinPos.y).fadeTo(1);

    // The lattice spans the picture edge to edge in its own units: the first column lies at x 0
    // and the last at w, the rows likewise from 0 to h.
    for (int i = 0; i < LATTICE; ++i)
        for (int k = 0; k < LATTICE; ++k)
            _vHit[i * LATTICE + k] =
                Hit{{k * static_cast<float>(w) / (LATTICE - 1), i * static_cast<float>(h) / (LATTICE - 1)},
                    false};
    _hitCnt = 0;
    _target = target;
}

void CutPeeler::hideSkin() {
    _skinPicture->setVisible(false);
}

void CutPeeler::stop() {
    _peelFlag = false;
    _peeler->setTouchable(false);
    _peeler->setVisible(false);
}

void CutPeeler::onTouch(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (const eng::Touch* t = te.getTouch(_peeler, eng::TouchPhase::Moved)) {
        // A finger already down goes on sending moves after setTouchable(false), hence the test
        // here.
        if (!_peeler->touchable()) return;  // the stage ended earlier in this stroke
        const eng::Point d = t->movement(&_board);
        _peeler->setPosition(_peeler->x() + d.x, _peeler->y() + d.y);
        // Only a downward move peels. An upward one just readies the next peel sound, and a purely
        // sideways one moves the peeler and nothing else.
        if (d.y > 0) {
            // Taken through global units into the skin picture's own, so the erased spot is right
            // even while the skin is still dropping in.
            const eng::Point p =
                _skinPicture->globalToLocal(_board.localToGlobal({_peeler->x(), _peeler->y()}));
            if (_skinRender) {
                _eraser->setPosition(p.x, p.y);
                _skinRender->erase(*_eraser);
            }
            if (_peelFlag) {
                _board.hideArrow();
                peel(p);
            }
        } else if (d.y < 0) {
            _peelSoundFlag2 = true;
        }
    } else if (const eng::Touch* e = te.getTouch(_peeler); e && e->phase == eng::TouchPhase::Ended) {
        // Asked without a phase: a finger taken off by leaving the app ends the stroke too.
        _board._cutFlag = false;
        // Lifted with skin left: the board asks for the peeling again, from where the peeler lies (brought
        // back within reach when it was let go off the screen).
        if (_peeler->touchable()) {
            InGame::keepInReach(*_peeler, _board.localToGlobal({_peeler->x(), _peeler->y()}));
            _board.offerAgain();
        }
    }
}

void CutPeeler::peel(eng::Point p) {
    const eng::Rect footprint{p.x - ERASER_W / 2, p.y - ERASER_H / 2, ERASER_W, ERASER_H};
    int cleared = 0;
    for (Hit& hit : _vHit) {
        // A point counts once, however often the peeler passes over it.
        if (hit.cleared || !footprint.contains(hit.p)) continue;
        hit.cleared = true;
        ++cleared;
    }
    _hitCnt += cleared;
    // A new sound needs both flags: the last sound has ended and the finger has moved up since it
    // began.
    if (cleared > 0 && _peelSoundFlag && _peelSoundFlag2) {
        const char* name = eng::Random::shared().next() < PEEL0_ODDS ? SoundMgr::SOUND_MATERIAL_PEEL0
                                                                     : SoundMgr::SOUND_MATERIAL_PEEL1;
        SoundMgr& sound = SoundMgr::getInstance();
        // Without a handle both flags stay true, so the next move that clears a point tries again.
        if (auto handle = sound.playSound(name)) {
            _peelSoundFlag = _peelSoundFlag2 = false;
            _sound = handle;
            sound.setSoundComplete(*handle, [this] { compPeelSoundHandler(); });
        }
    }
    // One move can clear several points and pass the target: with a target of 54, a count of 52
    // plus 3 gives 55.
    if (_hitCnt >= _target) finish();
}

void CutPeeler::compPeelSoundHandler() {
    // Forgets the finished sound, so the destructor does not reach for it.
    _sound.reset();
    _peelSoundFlag = true;
}

// Reached once per peeling, since clearing _peelFlag keeps onTouch() from calling peel() again.
// The skin still left is wiped in one go, and an untouchable peeler makes the later lift of the
// finger ask for nothing.
void CutPeeler::finish() {
    _peelFlag = false;
    if (_skinRender) _skinRender->clear();
    _peeler->setTouchable(false);
    eng::Juggler& j = eng::Juggler::main();
    j.removeTweens(_peeler);
    j.tween(_peeler, PEELER_FADE_OUT).fadeTo(0);
    // Moved home only after the fade, so the jump is not seen.
    _board.later(PEELER_FADE_OUT, [this] { resetPeeler(); });
    _board.peelFinished(NEXT_STAGE_DELAY);
}

void CutPeeler::resetPeeler() {
    _peeler->setVisible(false);
    _peeler->setPosition(HOME_X, HOME_Y);
}

// Answers a buffer that the next call refills, so copy it to keep it. The points are global, begin
// at the peeler's present place and use the skin's resting place, which makes them right during
// the drop too.
const std::vector<eng::Point>& CutPeeler::strokePath() const {
    std::vector<eng::Point>& path = _path;
    path.clear();
    const float w = _skinPicture->textureWidth(), h = _skinPicture->textureHeight();
    auto stage = [&](float x, float y) { return _board.localToGlobal({_skinPos.x + x, _skinPos.y + y}); };
    path.push_back(_board.localToGlobal({_peeler->x(), _peeler->y()}));
    // Each stroke's footprint reaches 35 left and right of the finger: one stroke per run of columns
    // that fit in it, the first column of the run just inside its left edge.
    std::vector<float>& strokesX = _strokesX;
    strokesX.clear();
    // The first stroke runs at x 34 and takes the columns left of 69; the next run starts at the
    // first column beyond. The column a run starts with always lies within reach, so k moves on
    // each time.
    for (int k = 0; k < LATTICE;) {
        const float colX = k * w / (LATTICE - 1);
        const float x = colX + ERASER_W / 2 - 1;
        strokesX.push_back(x);
        while (k < LATTICE && k * w / (LATTICE - 1) < x + ERASER_W / 2) ++k;
    }
    // peel() tests only where each move ends, so steps longer than the eraser's height would leave
    // points between them uncleared.
    const float step = ERASER_H - 5;  // each move's band overlaps the last one
    for (float x : strokesX) {
        // Starts one step above the skin. Getting here from the foot of the last stroke is an
        // upward move, which erases nothing and readies the sound.
        path.push_back(stage(x, -step));
        for (float y = 0; y <= h + step; y += step) path.push_back(stage(x, y));
    }
    return path;
}
