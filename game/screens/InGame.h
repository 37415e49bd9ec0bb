// The kitchen screen and the game's state machine: builds every station, prop and animation once, then
// drives them by a scene number (0 the recipe choice; 1-11 recipe 0, 12-20 recipe 1, 21-29 recipe 2).
#pragma once
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Geometry.h"

namespace eng {
class Image;
class Button;
class Texture;
}  // namespace eng
class Game;
class Main;
class SoundMgr;
class YoppaObj;
class MeatObj;
class CMeatObj;
class FMeatObj;
class ChoiceObj;
class MenuObjCut;
class MenuObjBatter;
class MenuObjMixMeat;
class MenuObjRange;
class MenuObjBowl;
class MenuObjDeco;
class DishObj;
class TongsObj;
class SourceAni;
class LadleAni;
class TouchArrowAni;
class DisplayObj;
class GuideObj;
class SceneClearAni;
class SceneSuccessAni;
class EndingScreen;
class EffectChange;

class InGame : public eng::Container {
public:
    static constexpr int LAST_SCENE = 29;
    // Where a finger can take a dragged tool again (stage units): inside the screen, clear of its masked
    // bottom edge (up to 64 units high) and of the ad-free button at the top right, which take the
    // touches there, with room around the grab point for the tool's own hit area, so the press the
    // station offers next lands on the tool.
    static constexpr eng::Rect TOOL_REACH{20, 120, 440, 580};
    // Moves a dragged tool (in an unscaled parent) so that its grab point lies inside TOOL_REACH.
    static void keepInReach(eng::DisplayObject& tool, eng::Point grab);

    explicit InGame(Game* game);

    // Starts the kitchen at the recipe choice, or at once at `startScene` of the recipe it belongs to.
    void initialize(int startScene = 0);
    // The recipe a scene belongs to (scene 0, the choice, counts as recipe 0).
    static int kindOfScene(int scene);
    void disposeTemporarily();
    void pauseGame();
    void continueGame();
    void setMain(Main* main);

    void select(int kind);
    void clearScene(int target = -1);
    void nextScene();
    void moveScene(int n);

    void showTouchArrow(float x, float y, int angle = 0, float fade = 0.2f);
    void hideTouchArrow(float fade = 0.2f);
    void showDecoMenu();
    void hideDecoMenu();
    void showDisplayPop(int type);
    void setDeco(const std::string& name, int index);
    // The decoration popup closed without a pick: the plate offers its choices again.
    void decoPopupClosed();
    // The decoration strip came to rest elsewhere: the plate offers the icons now in view.
    void decoMenuMoved();
    void eatYoppa();
    void gotoEnding();
    void setBg(const eng::Texture* texture);
    void unsetBg();
    void showGuide(int n);
    void hideGuide();

    int cScene() const { return _cScene; }
    // The name of a scene's view for the residency of its pictures (Assets::enterView).
    static std::string viewOfScene(int n);
    int kind() const { return _kind; }

    void onAddedToStage() override;

private:
    void drawGame();
    void startRun(int startScene = 0);
    void nextBtnHandler();
    // Marks the current scene ended; false (and logged) when it already was.
    bool endScene(const char* call);

    Game* _game;
    Main* _main = nullptr;
    SoundMgr* _sound = nullptr;
    int _cScene = 0;
    int _kind = 0;
    bool _built = false;
    bool _nextBtnListening = false;
    bool _sceneDone = false;  // the current scene called clearScene or nextScene

    eng::Image* bg = nullptr;
    eng::Image* bgT = nullptr;
    YoppaObj* yoppa = nullptr;
    eng::Image* table = nullptr;
    eng::Image* board = nullptr;
    MeatObj* meat = nullptr;
    CMeatObj* cMeat = nullptr;
    FMeatObj* fMeat = nullptr;
    ChoiceObj* choice = nullptr;
    MenuObjCut* menuCut = nullptr;
    MenuObjBatter* menuBatter = nullptr;
    MenuObjMixMeat* menuMixMeat = nullptr;
    MenuObjRange* menuRange = nullptr;
    MenuObjBowl* menuBowl = nullptr;
    MenuObjDeco* menuDeco = nullptr;
    DishObj* dish = nullptr;
    eng::Container* tongsLayer = nullptr;
    TongsObj* tongs = nullptr;
    SourceAni* source = nullptr;
    LadleAni* ladle = nullptr;
    eng::Image* nextBtn = nullptr;
    TouchArrowAni* touchArrow = nullptr;
    DisplayObj* displayPop = nullptr;
    GuideObj* guide = nullptr;
    SceneClearAni* clearAni = nullptr;
    SceneSuccessAni* successAni = nullptr;
    EndingScreen* ending = nullptr;
    EffectChange* effectChange = nullptr;
    eng::Container* adfreeHolder = nullptr;
    std::uint64_t _arrowRemoval = 0;  // pending delayed destroy of the touch arrow (0: none)
};
