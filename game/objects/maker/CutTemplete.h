// The cutting board: a library of ingredient kinds, each with its pictures, place, guide lines, hint
// arrows, cut kind and cut sound, and the engine that leads the child through an ingredient's stages
// (peeling, a first and a second knife or tap stage) and calls nextObj when it is done. The cutting
// station derives from it, registers its tools and ingredients once, then presents one ingredient at a
// time. All positions are stage units (the engine lies at the stage origin); angles are degrees.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/InlineFunction.h"
#include "engine/display/Container.h"
#include "engine/display/Geometry.h"
#include "game/objects/maker/CutLibrary.h"

namespace eng {
class Event;
class Image;
class MovieClip;
class RenderTexture;
class Texture;
}  // namespace eng
class CutGuide;
class CutIngredient;
class CutKnife;
class CutPeeler;
class InGame;

class CutTemplete : public eng::Container {
public:
    // Tools.
    static constexpr int TOOL_BOARD = 0;
    static constexpr int TOOL_PEELER = 1;
    static constexpr int TOOL_KNIFE = 2;

    // Guide-line kinds: index of the engine's four line images.
    static constexpr int LINE_S = 0;
    static constexpr int LINE_M = 1;
    static constexpr int LINE_B = 2;
    static constexpr int LINE_BB = 3;

    // Cut kinds.
    static constexpr int CUT_ONCE = 0;
    static constexpr int CUT_ROLL_CUT = 1;
    static constexpr int PEEL_CUT_ONCE = 2;
    static constexpr int PEEL_CUT_TWICE = 3;
    static constexpr int CUT_PUSH = 4;
    static constexpr int CUT_MOVE = 5;  // reserved: nothing is presented for it
    static constexpr int CUT_CUT = 6;
    static constexpr int CUT_PUSH_ONCE = 7;
    static constexpr int CUT_ONCE_PUSH = 8;
    static constexpr int CUT_ROW_ONCE = 9;

    // Cut sound kinds.
    static constexpr int CUT_SOUND_NORMAL = 0;
    static constexpr int CUT_SOUND_SMALL = 1;
    static constexpr int CUT_SOUND_ROW = 2;
    static constexpr int CUT_SOUND_PEEL = 3;

    // Ingredient kinds. LEMON has no set-up row and 9 names no kind: addObj registers nothing for them.
    static constexpr int STRAWBERRY = 0;
    static constexpr int LEMON = 1;
    static constexpr int MEAT = 2;
    static constexpr int GONION = 3;
    static constexpr int MUSHROOM = 4;
    static constexpr int ONION = 5;
    static constexpr int CABBAGE = 6;
    static constexpr int PUMPKIN = 7;
    static constexpr int CARROT = 8;
    static constexpr int POTATO = 10;
    static constexpr int GARLIC = 11;
    static constexpr int CUCUMBER = 12;
    static constexpr int JULIENNE_CUCUMBER = 13;
    static constexpr int EGG = 14;
    static constexpr int PEA = 15;
    static constexpr int PINEAPPLE = 16;
    static constexpr int CUT_PINEAPPLE = 17;
    static constexpr int SLICE_MEAT = 18;
    static constexpr int MINI_TOMATO = 19;
    static constexpr int HERB = 20;
    static constexpr int POTATO_FRY = 21;
    static constexpr int SLICE_CMEAT = 22;
    static constexpr int SLICE_FMEAT = 23;
    static constexpr int CRUSH_EGG = 24;
    static constexpr int CRUSH_CUCUMBER = 25;
    static constexpr int KIND_COUNT = 26;

    // Stages.
    static constexpr int STEP_PEEL = -1;

    // The knife's home and its parked place beyond the right edge (stage units).
    static constexpr float KNIFE_X = 415, KNIFE_Y = 385, KNIFE_PARK_X = 615;
    // Where a hidden guide line waits, off the board where no stroke reaches it.
    static constexpr float LINE_PARK_X = -100;
    // A move must go further than this (stage units per move event) to cut.
    static constexpr float MIN_STROKE = 2;
    // Knife angles below this (radians) make a sideways stroke.
    static constexpr float SIDEWAYS_RADIANS = -1.5f;
    // Delays in seconds.
    static constexpr double GUIDE_DELAY = 0.3, STAGE_DELAY = 0.3, DROP_TIME = 0.3, SQUASH_TIME = 0.5;
    static constexpr double KNIFE_IN_TIME = 0.3, KNIFE_OUT_TIME = 0.2, TURN_TIME = 0.3, KNIFE_TURN_TIME = 0.2;
    static constexpr double ROW_SLIDE_TIME = 0.5;
    static constexpr float DROP_RAISE = 100, ROW_SLIDE = 60;

    // An asset array: each element a list of textures (a frame list, or one texture in a list of one).
    using AssetList = CutAssetList;

    explicit CutTemplete(InGame* inGame);
    ~CutTemplete() override;

    // Set-up, once, in this order: TOOL_BOARD, addObj for each kind, TOOL_PEELER, TOOL_KNIFE.
    // TOOL_BOARD: {board}. TOOL_PEELER: {peeler frames}. TOOL_KNIFE: {lineS}, {lineM}, {lineB}, {lineBB},
    // {arrow (not read)}, {cut flash frames}, {knife frames: 0 the row-cut look, 1 ordinary}.
    void addTool(int tool, const AssetList& assets);
    // Element 0 the body's frames (PINEAPPLE: {skin, body}), element 1 the cut body's frames, element 2
    // the skin (POTATO, POTATO_FRY) or the crown (PINEAPPLE). Kinds without a row register nothing.
    void addObj(int kind, const AssetList& assets);

    // Start of a scene: visible, nothing armed, no current body, guides hidden, knife parked at x 615.
    void initTemplete();
    // Presents a registered ingredient from frame 0 and starts its first stage (peel kinds: peeling).
    void showFood(int kind);
    // Called once when the current ingredient is finished; the station overrides it.
    virtual void nextObj();
    // Hides the current ingredient (body upright again, no clip, skin hidden).
    void destroyObj();
    // End of a scene: the knife stops responding to touches.
    void destroyTemplete();
    // The knife home at (415, 385), angle 0.
    void resetKnife();

    // Whether a stage of that cut kind is played by taps on the body (the others by the knife or peeler).
    static bool isTapStage(int cutType, int step);

    // ---- read access (tests, the station)
    int nowType() const { return _nowType; }
    int step() const { return _step; }
    bool cutFlag() const { return _cutFlag; }
    bool isRegistered(int kind) const;
    int hitCnt() const;
    bool peelFlag() const;
    // The two peel-sound gates: no peel sound playing; the peeler has not sounded since it last moved up.
    bool peelSoundFlag() const;
    bool peelSoundFlag2() const;
    // The render texture the skin picture shows (none before the first peel stage).
    const eng::RenderTexture* skinRender() const;
    eng::MovieClip* bodyOf(int kind) const;
    eng::MovieClip* cutBodyOf(int kind) const;
    eng::MovieClip* curFruit() const { return _curFruit; }
    eng::MovieClip* cutObj() const { return _cutObj; }
    eng::Image* currentLine() const;
    eng::Container* bodyLayer() const { return _bodyLayer; }

protected:
    InGame* _inGame;
    eng::MovieClip* knife = nullptr;  // the station fades it out before a skeleton animation

private:
    friend class CutPeeler;

    // Stages (the cutting-stage rules).
    void showFood2(int kind, int step);
    void showGuide(int kind, int step);
    void hideGuide();
    void cutHandler(eng::Event& event, eng::DisplayObject* owner);
    void cut();
    void cutStage(int cutType, int step);
    bool chkLast(char mode);
    void playCutSound();
    void finishIngredient();
    void presentStageLater(int step);

    // Shared presentation steps.
    eng::DisplayObject* shown(int kind) const;  // what is displayed as the body (group or clip)
    void dropIn(eng::DisplayObject* object, eng::MovieClip* clip, eng::Point at);
    void knifeIn();
    void knifeOut();
    void squash(eng::DisplayObject* object, eng::MovieClip* advance);
    void cutFlash();
    void lineAdvance(int step);
    void hideArrow();
    void setBodyTouch(bool on);
    void clipRight(float right);
    void unclip();
    void turnBody(float degrees);

    // Events for scripts: what the board waits for.
    void expectGuide(int kind, int step);
    // Waits for nothing (the log hears it) until the next expectGuide.
    void expectNone();
    // A tool let go short of its stage: the line of the stage still waiting, from the tool's new place.
    void offerAgain();
    void logCut();

    // The peel stage is over: stage 0 follows after `delay` seconds.
    void peelFinished(double delay);

    // Delayed calls of this board carry its tag, so a board that goes away cancels them.
    std::uint64_t later(double seconds, eng::InlineFunction<void()> fn);

    std::array<std::unique_ptr<CutIngredient>, KIND_COUNT> _rec;  // the library's registered kinds

    eng::Image* board = nullptr;
    eng::Container* _bodyLayer = nullptr;
    std::unique_ptr<CutGuide> _guide;  // the lines, the hint arrow and the cut flash
    std::unique_ptr<CutKnife> _knife;  // the knife's strokes; `knife` is its picture
    std::unique_ptr<CutPeeler> _peeler;

    int _nowType = -1;
    int _step = 0;
    int _cutSoundType = CUT_SOUND_NORMAL;
    bool _cutFlag = false;
    bool _offering = false;    // the latest line told the log what the board waits for
    bool _stageEnded = false;  // the last cut ended its stage or its ingredient
    eng::MovieClip* _curFruit = nullptr;
    eng::MovieClip* _cutObj = nullptr;
    eng::Rect _nowRect{0, 0, 480, 800};
    bool _clipped = false;
    std::string _tag;  // of this board's delayed calls
};
