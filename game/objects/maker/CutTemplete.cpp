// The cutting-board engine: set-up, the lifecycle of a scene and of an ingredient, and the presentation
// steps the stages share.
#include "game/objects/maker/CutTemplete.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/maker/CutGuide.h"
#include "game/objects/maker/CutIngredient.h"
#include "game/objects/maker/CutKnife.h"
#include "game/objects/maker/CutLibrary.h"
#include "game/objects/maker/CutPeeler.h"
#include "game/screens/InGame.h"

namespace {
constexpr float RAD = std::numbers::pi_v<float> / 180.f;  // radians per degree
constexpr float BOARD_X = 5, BOARD_Y = 345;
constexpr float SQUASH_X = 1.05f, SQUASH_Y = 0.95f;
constexpr float PINEAPPLE_CLIP = 300;
}  // namespace

CutTemplete::CutTemplete(InGame* inGame) : _inGame(inGame) {
    setName("CutTemplete");
    setVisible(false);
    // The tag holds this board's own serial, so removing delayed calls by tag in the destructor
    // and in initTemplete drops this board's calls. Those calls capture a raw `this`, so one that
    // outlived the board would run on freed memory.
    _tag = "CutTemplete#" + std::to_string(serial());
}

CutTemplete::~CutTemplete() {
    eng::Juggler::main().removeDelayedCalls(_tag);
}

std::uint64_t CutTemplete::later(double seconds, eng::InlineFunction<void()> fn) {
    return eng::Juggler::main().delayedCall(seconds, std::move(fn), _tag);
}

// ---- set-up ------------------------------------------------------------------------------------------

void CutTemplete::addTool(int tool, const AssetList& assets) {
    if (tool == TOOL_BOARD) {
        // A second board, or an empty element 0, is ignored. The body layer is created together
        // with the board picture, and addObj registers nothing until that layer exists, so the
        // board has to be added first.
        if (board || !CutLibrary::element(assets, 0)) return;
        auto img = std::make_unique<eng::Image>(assets[0][0]);
        img->setName("cutBoard");
        img->setPosition(BOARD_X, BOARD_Y);
        img->setTouchable(false);
        board = addChild(std::move(img));
        auto layer = std::make_unique<eng::Container>();
        layer->setName("bodyLayer");
        _bodyLayer = addChild(std::move(layer));
    } else if (tool == TOOL_PEELER) {
        if (_peeler || !CutLibrary::element(assets, 0)) return;
        _peeler = std::make_unique<CutPeeler>(*this, assets[0]);
    } else if (tool == TOOL_KNIFE) {
        if (knife) return;
        // All the pictures are checked before anything is built, so a short asset list leaves the
        // board with neither guide nor knife, not with one of them. Element 4 is skipped because
        // it is not read.
        for (size_t i = 0; i < 4; ++i) {
            if (!CutLibrary::element(assets, i)) return;
        }
        if (!CutLibrary::element(assets, 5) || !CutLibrary::element(assets, 6)) return;
        _guide = std::make_unique<CutGuide>(
            *this, std::array<const eng::Texture*, 4>{assets[0][0], assets[1][0], assets[2][0], assets[3][0]},
            assets[5]);
        _knife = std::make_unique<CutKnife>(
            *this, assets[6], _cutFlag,
            CutKnife::Board{[this](eng::Point p) { return _guide && _guide->hits(p); },
                            [this] { return _nowType >= 0 && _rec[_nowType]->row->cutType == CUT_ROW_ONCE; },
                            [this] { cut(); },
                            // The board still waits: it offers the stroke again from where the knife is.
                            [this] { offerAgain(); }});
        knife = _knife->clip();
    }
}

void CutTemplete::addObj(int kind, const AssetList& assets) {
    const CutRow* row = CutLibrary::row(kind);
    // The row test stands first, so `_rec` is indexed with a kind that has a row. A kind
    // registered before keeps its first record, and its new assets are ignored.
    if (!row || !_bodyLayer || _rec[kind]) return;
    // The cut body lies above the body layer and the cut bodies registered before, below the peeler.
    const size_t cutAt = _peeler ? static_cast<size_t>(indexOf(_peeler->skinPicture())) : numChildren();
    _rec[kind] = CutIngredient::build(kind, *row, assets, *_bodyLayer, *this, cutAt);
    if (!_rec[kind]) return;
    eng::MovieClip* bodyClip = _rec[kind]->body;
    bodyClip->setHandler(eng::TouchEvent::TOUCH,
                         [this, bodyClip](eng::Event& e) { cutHandler(e, bodyClip); });
}

bool CutTemplete::isRegistered(int kind) const {
    return kind >= 0 && kind < KIND_COUNT && _rec[kind] != nullptr;
}

int CutTemplete::hitCnt() const {
    return _peeler ? _peeler->hitCnt() : 0;
}

bool CutTemplete::peelFlag() const {
    return _peeler && _peeler->peelFlag();
}

const eng::RenderTexture* CutTemplete::skinRender() const {
    return _peeler ? _peeler->skinRender() : nullptr;
}

bool CutTemplete::peelSoundFlag() const {
    return _peeler && _peeler->soundGate();
}

bool CutTemplete::peelSoundFlag2() const {
    return _peeler && _peeler->soundGate2();
}

eng::Image* CutTemplete::currentLine() const {
    return _guide ? _guide->line() : nullptr;
}

eng::MovieClip* CutTemplete::bodyOf(int kind) const {
    return isRegistered(kind) ? _rec[kind]->body : nullptr;
}

eng::MovieClip* CutTemplete::cutBodyOf(int kind) const {
    return isRegistered(kind) ? _rec[kind]->cutBody : nullptr;
}

// ---- lifecycle ---------------------------------------------------------------------------------------

void CutTemplete::initTemplete() {
    // Pending calls go first: a showFood2 or showGuide left over from the previous scene would
    // otherwise run after the reset below and make an old ingredient current again.
    eng::Juggler::main().removeDelayedCalls(_tag);
    setVisible(true);
    _cutFlag = false;
    if (_peeler) _peeler->stop();
    _curFruit = nullptr;
    _cutObj = nullptr;
    // -1 means no current ingredient. Code that indexes `_rec[_nowType]` relies on a test for it,
    // as cut, lineAdvance and the knife's row-cut callback do.
    _nowType = -1;
    _step = 0;
    if (_guide) _guide->reset();
    if (_knife) _knife->park();
}

void CutTemplete::showFood(int kind) {
    if (!isRegistered(kind)) return;
    const CutRow& row = *_rec[kind]->row;
    if (row.cutType == CUT_MOVE) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_ppok_LOW);
    GameLog::log("cut_present",
                 {{"ingredient", CutLibrary::kindName(kind)}, {"cut", CutLibrary::cutName(row.cutType)}});
    _cutObj = _rec[kind]->cutBody;
    // Without a registered peeler a peel kind starts at stage 0. This choice is what lets
    // showFood2 use `_peeler` unchecked in its STEP_PEEL branch.
    const bool peel = row.cutType == PEEL_CUT_ONCE || row.cutType == PEEL_CUT_TWICE;
    showFood2(kind, peel && _peeler ? STEP_PEEL : 0);
}

void CutTemplete::nextObj() {}

void CutTemplete::destroyObj() {
    if (_nowType >= 0 && isRegistered(_nowType)) _rec[_nowType]->hide();
    if (_cutObj) _cutObj->setVisible(false);
    // The clip sits on the body layer, which the ingredients share, so one left in place would cut
    // off the next body too.
    unclip();
    if (_peeler) _peeler->hideSkin();
}

void CutTemplete::destroyTemplete() {
    if (_knife) _knife->deafen();
    // In tap stages the body itself takes the touches, so silencing the knife alone would still
    // let taps cut.
    setBodyTouch(false);
    if (_peeler) _peeler->stop();
}

void CutTemplete::resetKnife() {
    if (_knife) _knife->home();
}

void CutTemplete::peelFinished(double delay) {
    expectNone();
    // The kind is copied now, so the delayed call presents the ingredient that was peeled even if
    // `_nowType` has changed by then.
    const int kind = _nowType;
    later(delay, [this, kind] { showFood2(kind, 0); });
}

// ---- shared presentation steps -----------------------------------------------------------------------

eng::DisplayObject* CutTemplete::shown(int kind) const {
    // There is no check here: the caller must pass a registered kind, or a null record is
    // dereferenced.
    return _rec[kind]->shown();
}

void CutTemplete::dropIn(eng::DisplayObject* object, eng::MovieClip* clip, eng::Point at) {
    eng::Juggler& j = eng::Juggler::main();
    // A squash or an earlier drop still running would go on writing scale or position over the
    // values set below. The object then starts 100 units higher and transparent: for a target y of
    // 400 it begins at 300 and slides down in 0.3 s. Without a `clip` no frame is rewound.
    j.removeTweens(object);
    if (clip) clip->setCurrentFrame(0);
    object->setScaleX(1);
    object->setScaleY(1);
    object->setVisible(true);
    object->setPosition(at.x, at.y - DROP_RAISE);
    object->setAlpha(0);
    j.tween(object, DROP_TIME).moveTo(at.x, at.y).fadeTo(1);
}

void CutTemplete::knifeIn() {
    if (_knife) _knife->comeIn();
}

void CutTemplete::knifeOut() {
    // The knife is put back home once the slide-out time has passed, and not at all when goOut
    // returns false.
    if (_knife && _knife->goOut()) later(KNIFE_OUT_TIME, [this] { resetKnife(); });
}

void CutTemplete::squash(eng::DisplayObject* object, eng::MovieClip* advance) {
    if (!object) return;
    // The frame stops at the last one: a clip of 5 frames at index 4 stays at 4. The step is
    // immediate and not part of the tween, so a chkLast that follows in the same cut already sees
    // the new frame. With a null `object` the method has returned before this, and no frame moves.
    if (advance) advance->setCurrentFrame(std::min(advance->currentFrame() + 1, advance->numFrames() - 1));
    object->setScaleX(SQUASH_X);
    object->setScaleY(SQUASH_Y);
    eng::Juggler::main().tween(object, SQUASH_TIME, eng::Ease::OutElastic).toScaleX(1).toScaleY(1);
}

void CutTemplete::cutFlash() {
    if (_guide) _guide->flash();
}

void CutTemplete::lineAdvance(int step) {
    if (!_guide || _nowType < 0) return;
    const CutRow& row = *_rec[_nowType]->row;
    _guide->advance(step == 1 ? row.line2 : row.line);
}

void CutTemplete::hideArrow() {
    if (_guide) _guide->hideArrow();
    if (_inGame) _inGame->hideTouchArrow();
}

void CutTemplete::setBodyTouch(bool on) {
    if (_nowType >= 0 && isRegistered(_nowType)) _rec[_nowType]->body->setTouchable(on);
}

void CutTemplete::clipRight(float right) {
    // The width is also the right edge, as the rectangle starts at x 0, and it is kept from going
    // negative when steps run past the left side. The clip applies to the body layer; the cut
    // pieces lie outside that layer and stay whole.
    _nowRect = eng::Rect{0, 0, std::max(0.f, right), 800};
    _clipped = true;
    if (_bodyLayer) _bodyLayer->setClipRect(_nowRect);
}

void CutTemplete::unclip() {
    _nowRect = eng::Rect{0, 0, 480, 800};
    _clipped = false;
    if (_bodyLayer) _bodyLayer->setClipRect(std::nullopt);
}

void CutTemplete::turnBody(float degrees) {
    if (_nowType < 0) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_booook);
    eng::Juggler::main().tween(shown(_nowType), TURN_TIME).rotateTo(degrees);
}

// ---- stages ------------------------------------------------------------------------------------------

void CutTemplete::showFood2(int kind, int step) {
    // Presents one stage: -1 peels, 0 is the first cut or tap stage, 1 the second. Whichever
    // branch runs, the end of the method records kind, stage and sound, and plans the guide. An
    // early return leaves that state as it was.
    if (!isRegistered(kind)) return;
    CutIngredient& rec = *_rec[kind];
    const CutRow& row = *rec.row;
    eng::DisplayObject* body = shown(kind);
    if (step == STEP_PEEL) {
        _peeler->present(rec.skin, row.skin, row.hitMax);
        knifeOut();
        unclip();
        if (!rec.group) rec.body->setCurrentFrame(0);
        eng::Juggler::main().removeTweens(body);
        body->setVisible(false);
        body->setRotation(0);
        body->setAlpha(1);
        body->setPosition(row.body.x, row.body.y);
        // The body stays hidden while the skin picture drops in, then appears in its place beneath
        // it. Shown at once, it would be seen bare before its skin arrived.
        later(DROP_TIME, [body] { body->setVisible(true); });
        if (rec.cutBody) {
            rec.cutBody->setCurrentFrame(0);
            rec.cutBody->setVisible(false);
        }
        _curFruit = rec.body;
        _cutObj = rec.cutBody;
    } else {
        // Puts the pieces back to an uncut state. Hiding them matters beyond looks: piecesCut in
        // cutStage takes hidden pieces as the sign that the first cut is still to come. Tweens are
        // removed first so that a running squash or slide cannot undo the reset.
        auto rewindCut = [&] {
            _cutObj = rec.cutBody;
            if (_cutObj) {
                eng::Juggler::main().removeTweens(_cutObj);
                _cutObj->setCurrentFrame(0);
                _cutObj->setVisible(false);
                _cutObj->setScaleX(1);
                _cutObj->setScaleY(1);
                _cutObj->setAlpha(1);
                _cutObj->setPosition(row.cutBody.x, row.cutBody.y);
            }
        };
        auto swapToCut = [&] {
            body->setVisible(false);
            if (_cutObj) {
                _cutObj->setCurrentFrame(0);
                _cutObj->setVisible(true);
            }
        };
        // The first stage of an unpeeled kind: the whole ingredient drops in upright from its first frame,
        // with the knife in for a knife stage or away for a tap stage.
        auto freshStart = [&](bool tap) {
            body->setRotation(0);
            dropIn(body, rec.body, row.body);
            if (tap) {
                rec.body->setTouchable(true);
                knifeOut();
            } else {
                knifeIn();
            }
            _curFruit = rec.body;
            rewindCut();
            unclip();
        };
        const int type = row.cutType;
        const bool twoStages = type == CUT_ROLL_CUT || type == PEEL_CUT_TWICE || type == CUT_CUT ||
                               type == CUT_PUSH_ONCE || type == CUT_ONCE_PUSH;
        // Kinds with a single stage ignore a request for a second one, and the current stage stays
        // as it is.
        if (step == 1 && !twoStages) return;
        switch (type) {
            case CUT_ONCE:
            case CUT_PUSH:
                freshStart(type == CUT_PUSH);
                break;
            case CUT_ROLL_CUT:
                if (step == 0)
                    freshStart(false);
                else
                    turnBody(-90);
                break;
            case PEEL_CUT_ONCE:
            case PEEL_CUT_TWICE:
                // After a peel stage the body is already on the board, so it is not dropped in
                // again; the knife comes in, the pieces are reset and the clip is lifted.
                if (step == 0) {
                    knifeIn();
                    _curFruit = rec.body;
                    rewindCut();
                    unclip();
                    if (kind == PINEAPPLE) turnBody(-90);
                    // Presented without its peel stage (no peeler registered): it drops in like the rest.
                    if (!body->visible()) dropIn(body, rec.group ? nullptr : rec.body, row.body);
                } else {
                    turnBody(-90);
                }
                break;
            case CUT_CUT:
            case CUT_PUSH_ONCE:
                if (step == 0) {
                    freshStart(type == CUT_PUSH_ONCE);
                } else {
                    // From here the pieces stand in for the body from frame 0, and the cuts of
                    // this stage advance them instead.
                    swapToCut();
                    if (type == CUT_PUSH_ONCE) knifeIn();
                }
                break;
            case CUT_ONCE_PUSH:
                if (step == 0) {
                    freshStart(false);
                } else {
                    // The same body stays, at the frame the knife cut left it, and now takes taps
                    // while the knife leaves.
                    rec.body->setTouchable(true);
                    knifeOut();
                }
                break;
            case CUT_ROW_ONCE:
                // The cut body is moved up to the knife's place in the drawing order. The test
                // skips this when it already lies above the knife, as on a repeated presentation.
                if (rec.cutBody && knife && indexOf(rec.cutBody) < indexOf(knife))
                    setChildIndex(rec.cutBody, static_cast<size_t>(indexOf(knife)));
                rewindCut();
                body->setRotation(0);
                dropIn(body, rec.body, row.body);
                // rewindCut has just hidden the pieces; dropping them in with the body makes them
                // visible again. The two calls must keep this order, or the pieces would vanish.
                if (_cutObj) dropIn(_cutObj, _cutObj, row.cutBody);
                knifeIn();
                _curFruit = rec.body;
                unclip();
                break;
            default:
                return;
        }
    }
    if (_guide && step == 0 && row.line.present) _guide->select(row.line.kind);
    if (_guide && step == 1 && row.line2.present) _guide->select(row.line2.kind);
    _step = step;
    _nowType = kind;
    _cutSoundType = row.cutSound;
    expectNone();
    // The guide delay equals the drop time, 0.3 s, so the hints come as the body lands. Until then
    // the board offers nothing.
    later(GUIDE_DELAY, [this, kind, step] { showGuide(kind, step); });
}

void CutTemplete::showGuide(int kind, int step) {
    // Old lines are hidden and the knife is turned upright before the new stage is laid out, so a
    // stage with no angled line does not inherit the last one's angle.
    hideGuide();
    if (!_guide) return;
    const CutRow& row = *_rec[kind]->row;
    const int type = row.cutType;
    // The hint depends on who plays the stage: a tap stage uses the screen's touch arrow, the
    // others the guide's arrow. Peeling gets an arrow but no line.
    if (isTapStage(type, step)) {
        if (_inGame) _inGame->showTouchArrow(row.arrow.x, row.arrow.y, 0, 0.2f);
    } else if (type == CUT_ROW_ONCE) {
        _guide->place(row.line);
        _guide->showArrow(row.arrow);
        if (_knife) _knife->showRowLook();
    } else if (step == STEP_PEEL) {
        _guide->showArrow(row.arrow);
    } else {
        const CutLine& l = step == 1 ? row.line2 : row.line;
        _guide->place(l);
        _guide->showArrow(step == 1 ? row.arrow2 : row.arrow);
        if (_knife && l.angle != 0) {
            _knife->turnTo(l.angle);
            // The child can stroke the turned way once the knife has turned.
            later(KNIFE_TURN_TIME, [this, kind, step] { expectGuide(kind, step); });
            return;
        }
    }
    expectGuide(kind, step);
}

void CutTemplete::hideGuide() {
    if (_guide) _guide->hideLines();
    if (_knife) _knife->turnTo(0);
}

bool CutTemplete::isTapStage(int cutType, int step) {
    // CUT_PUSH is tapped throughout. The two mixed kinds mirror each other: CUT_PUSH_ONCE is
    // tapped in stage 0 and cut in stage 1, CUT_ONCE_PUSH the other way round.
    return cutType == CUT_PUSH || (cutType == CUT_PUSH_ONCE && step == 0) ||
           (cutType == CUT_ONCE_PUSH && step == 1);
}

void CutTemplete::cutHandler(eng::Event& event, eng::DisplayObject* owner) {
    // The cast holds because addObj installs this handler for TouchEvent::TOUCH.
    auto& te = static_cast<eng::TouchEvent&>(event);
    // A body that responds to touches: only in a tap stage of the current ingredient.
    if (te.getTouch(owner, eng::TouchPhase::Began)) {
        if (_nowType < 0 || owner != _rec[_nowType]->body || !owner->touchable()) return;
        const int type = _rec[_nowType]->row->cutType;
        if (!isTapStage(type, _step)) return;
        // cut() does nothing without this flag and clears it on entry, so one touch makes one cut
        // however long the finger rests.
        _cutFlag = true;
        cut();
    } else if (te.getTouch(owner, eng::TouchPhase::Ended)) {
        _cutFlag = false;
    }
}

void CutTemplete::cut() {
    if (!_cutFlag || _nowType < 0) return;
    _cutFlag = false;
    const int type = _rec[_nowType]->row->cutType;
    logCut();
    // presentStageLater and finishIngredient set this flag during cutStage. It must be cleared
    // before, or an earlier ending would keep the next stroke from being offered.
    _stageEnded = false;
    cutStage(type, _step);
    // The stage goes on: the board waits for the next cut, at the line's new place.
    if (!_stageEnded) expectGuide(_nowType, _step);
}

void CutTemplete::cutStage(int type, int step) {
    CutIngredient& rec = *_rec[_nowType];
    const CutRow& row = *rec.row;
    eng::DisplayObject* body = shown(_nowType);
    SoundMgr& sound = SoundMgr::getInstance();
    // A knife cut: the squash (with a frame advance where given), the flash at the line, the line moves on,
    // the cut sound, the hints go, the stage's completion check.
    auto knifeCut = [&](eng::DisplayObject* squashed, eng::MovieClip* advance, int lineRow, char check) {
        squash(squashed, advance);
        cutFlash();
        lineAdvance(lineRow);
        playCutSound();
        hideArrow();
        // The check comes last because it reads the frame that the squash advanced, and because it
        // may end the ingredient and call nextObj, after which `_nowType` may no longer name this
        // one.
        chkLast(check);
    };
    // The pieces take the body's place: the first cut shows them and clips the body at `firstRight`, the
    // next ones advance them; the clip edge then moves by the step.
    auto piecesCut = [&](float firstRight, float stepX) {
        // The first cut shows frame 0 without advancing, so pieces of 4 frames take 4 cuts to
        // reach frame 3. The edge moves on the first cut as well: with a first edge of 300 and a
        // step of -40 it stands at 260, then at 220.
        if (_cutObj && !_cutObj->visible()) {
            _cutObj->setCurrentFrame(0);
            _cutObj->setVisible(true);
            clipRight(firstRight);
        } else {
            squash(_cutObj, _cutObj);
        }
        clipRight(_nowRect.width + stepX);
    };
    switch (type) {
        case CUT_ONCE:
        case CUT_ROLL_CUT:
        case PEEL_CUT_TWICE:
            if (type == CUT_ONCE || step == 0) {
                knifeCut(body, rec.body, 0, type == CUT_ONCE ? 'A' : 'B');
            } else {
                // The pieces advance here, so knifeCut gets no clip to advance: the body just
                // squashes, and check 'C' looks at the pieces.
                piecesCut(rec.rightEdge(), row.line2.stepX);
                knifeCut(body, nullptr, 1, 'C');
            }
            break;
        case PEEL_CUT_ONCE:
            piecesCut(_nowType == PINEAPPLE ? PINEAPPLE_CLIP : rec.rightEdge(), row.line.stepX);
            knifeCut(nullptr, nullptr, 0, 'C');
            break;
        case CUT_PUSH:
            squash(body, rec.body);
            hideArrow();
            sound.playSound(SoundMgr::SOUND_ppok_HIGH);
            if (chkLast('A')) rec.body->setTouchable(false);
            break;
        case CUT_CUT:
        case CUT_PUSH_ONCE:
            if (step == 0 && type == CUT_PUSH_ONCE) {
                squash(body, rec.body);
                sound.playSound(SoundMgr::SOUND_ppok_HIGH);
                hideArrow();
                if (chkLast('B')) rec.body->setTouchable(false);
            } else if (step == 0) {
                knifeCut(body, rec.body, 0, 'B');
            } else {
                knifeCut(_cutObj, _cutObj, 1, 'C');
            }
            break;
        case CUT_ONCE_PUSH:
            if (step == 0) {
                squash(body, rec.body);
                cutFlash();
                playCutSound();
                hideGuide();
                hideArrow();
                // One knife cut ends this stage whatever the frame, so there is no chkLast.
                presentStageLater(1);
            } else {
                squash(body, rec.body);
                sound.playSound(SoundMgr::SOUND_ppok_HIGH);
                if (_cutObj && !_cutObj->visible()) {
                    _cutObj->setCurrentFrame(0);
                    _cutObj->setVisible(true);
                } else if (_cutObj) {
                    _cutObj->setCurrentFrame(std::min(_cutObj->currentFrame() + 1, _cutObj->numFrames() - 1));
                }
                hideArrow();
                if (chkLast('C')) rec.body->setTouchable(false);
            }
            break;
        case CUT_ROW_ONCE: {
            eng::Juggler& j = eng::Juggler::main();
            // The resting x is read before the tween starts. A body at 200 slides to 260 and is
            // set back to 200 after 0.5 s, while the pieces go 60 the other way and return
            // likewise.
            const float bodyX = body->x();
            j.tween(body, ROW_SLIDE_TIME, eng::Ease::OutCirc).toX(bodyX + ROW_SLIDE);
            if (_cutObj) {
                const float cutX = _cutObj->x();
                j.tween(_cutObj, ROW_SLIDE_TIME, eng::Ease::OutCirc).toX(cutX - ROW_SLIDE);
                // The clip is captured by its own pointer, since `_cutObj` may belong to another
                // ingredient when the call runs.
                later(ROW_SLIDE_TIME, [layer = _cutObj, cutX] { layer->setX(cutX); });
            }
            later(ROW_SLIDE_TIME, [body, bodyX] { body->setX(bodyX); });
            playCutSound();
            hideArrow();
            chkLast('A');
            break;
        }
        default:
            break;
    }
}

void CutTemplete::presentStageLater(int step) {
    _stageEnded = true;
    // The stage number changes at once, ahead of the delayed presentation. After the taps of
    // CUT_PUSH_ONCE, for example, a further tap is already judged as stage 1 and ignored.
    _step = step;
    expectNone();
    const int kind = _nowType;
    later(STAGE_DELAY, [this, kind, step] { showFood2(kind, step); });
}

bool CutTemplete::chkLast(char mode) {
    // A missing clip never counts as finished. A body that advances from frame 0 with each cut is
    // done after one cut fewer than it has frames: 4 frames take 3 cuts.
    auto atLast = [](const eng::MovieClip* c) { return c && c->currentFrame() >= c->numFrames() - 1; };
    if (mode == 'A' || mode == 'B') {
        // 'A' and 'B' both wait for the body's last frame; 'A' then ends the ingredient and 'B'
        // leads to stage 1. Other modes wait for the pieces and end the ingredient.
        if (!atLast(_curFruit)) return false;
        hideGuide();
        if (mode == 'A')
            finishIngredient();
        else
            presentStageLater(1);
        return true;
    }
    if (!atLast(_cutObj)) return false;
    // A width of 0 hides what is left of the body, so the finished pieces stand alone.
    if (_clipped) clipRight(0);
    hideGuide();
    finishIngredient();
    return true;
}

void CutTemplete::finishIngredient() {
    _stageEnded = true;
    GameLog::log("cut_done", {{"ingredient", CutLibrary::kindName(_nowType)}});
    expectNone();
    // nextObj comes last because an override may present the next ingredient right away; the log
    // line and expectNone must still refer to this one.
    nextObj();
}

void CutTemplete::playCutSound() {
    SoundMgr& sound = SoundMgr::getInstance();
    eng::Random& random = eng::Random::shared();
    switch (_cutSoundType) {
        case CUT_SOUND_NORMAL:
            sound.playSound(random.next() < 0.5 ? SoundMgr::SOUND_DOMA_KNIFE0 : SoundMgr::SOUND_DOMA_KNIFE1);
            sound.playSound(SoundMgr::SOUND_MATERIAL_CUT0);
            break;
        case CUT_SOUND_SMALL:
            sound.playSound(random.next() < 0.5 ? SoundMgr::SOUND_DOMA_KNIFE_LOW0
                                                : SoundMgr::SOUND_DOMA_KNIFE_LOW1);
            break;
        case CUT_SOUND_ROW:
            sound.playSound(SoundMgr::SOUND_MATERIAL_CUT0);
            sound.playSound(SoundMgr::SOUND_DOMA_KNIFE2);
            break;
        case CUT_SOUND_PEEL:
            sound.playSound(random.next() < 0.7 ? SoundMgr::SOUND_MATERIAL_PEEL0
                                                : SoundMgr::SOUND_MATERIAL_PEEL1);
            break;
        default:
            break;
    }
}

// ---- events for scripts ------------------------------------------------------------------------------

void CutTemplete::logCut() {
    // Runs before cutStage, so `_step` is the stage the cut was made in, even when that cut ends
    // it.
    GameLog::log("cut", {{"ingredient", CutLibrary::kindName(_nowType)},
                         {"kind", CutLibrary::cutName(_rec[_nowType]->row->cutType)},
                         {"stage", _step}});
}

void CutTemplete::expectNone() {
    _offering = false;
    GameLog::expectNone();
}

void CutTemplete::offerAgain() {
    if (_offering && _nowType >= 0) expectGuide(_nowType, _step);
}

void CutTemplete::expectGuide(int kind, int step) {
    // Set before the log test, so whether the board is waiting is tracked even when nobody reads
    // the log.
    _offering = true;
    if (!GameLog::wanted()) return;  // the paths below are for a reader of the log only
    const CutIngredient& rec = *_rec[kind];
    const int type = rec.row->cutType;
    // Where the knife will be when the finger reaches it: home if it is still sliding in.
    const eng::Point k = _knife ? _knife->grabPoint() : localToGlobal({KNIFE_X, KNIFE_Y});
    if (step == STEP_PEEL) {
        GameLog::expect("peel", _peeler->strokePath());
    } else if (isTapStage(type, step)) {
        // The pivot is the point of the body that its position refers to, so the tap lands there
        // wherever the body stands.
        GameLog::expect("tap", {rec.body->localToGlobal({rec.body->pivotX(), rec.body->pivotY()})});
    } else if (_guide && type == CUT_ROW_ONCE) {
        GameLog::expect("row", _guide->rowPath(k));
    } else if (_guide) {
        // The line's angle in degrees is compared in radians: -90 degrees is about -1.571, below
        // -1.5, and gives a sideways stroke; -80 is about -1.396 and gives a chop.
        const bool sideways = _guide->line()->rotation() * RAD < SIDEWAYS_RADIANS;
        GameLog::expect(sideways ? "sideways" : "chop", _guide->chopPath(k, sideways));
    }
}
