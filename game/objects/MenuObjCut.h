// The cutting station: the scripts of the seven cutting scenes. Each scene is a list of steps, either an
// ingredient prepared on the board (the engine leads the child through it) or a skeleton animation of
// the meat or a seasoning (the child taps it along); the last step's end clears the scene.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "game/objects/maker/CutTemplete.h"

class CMeatAni;
class FMeatAni;
class MeatAni;
class PepperAni;
class SoltAni;
class StepAni;

class MenuObjCut : public CutTemplete {
public:
    // Animation codes in a step list (ingredient kinds are 0 or more).
    static constexpr int ANI_MEAT = -1;
    static constexpr int ANI_CMEAT = -2;
    static constexpr int ANI_FMEAT = -3;
    static constexpr int ANI_PEPPER = -4;
    static constexpr int ANI_SOLT = -5;
    static constexpr int ANI_CPEPPER = -6;
    static constexpr int ANI_CSOLT = -7;
    static constexpr int ANI_FPEPPER = -8;
    static constexpr int ANI_FSOLT = -9;

    // Moving on: the finished ingredient is hidden after HIDE_DELAY, the next step starts after
    // NEXT_DELAY; after the last step the scene is cleared after CLEAR_DELAY (seconds from nextObj).
    static constexpr double HIDE_DELAY = 0.5, NEXT_DELAY = 0.7, CLEAR_DELAY = 1.0;

    // The steps of a cutting scene, in order (empty for a scene that is not a cutting scene).
    static std::vector<int> stepsOf(int scene);
    // A step's name in the event log ("SLICE_MEAT", "ANI_SOLT").
    static std::string stepName(int step);

    explicit MenuObjCut(InGame* inGame);
    ~MenuObjCut() override;

    // Starts the script of the scene (1, 6, 8, 12, 17, 21 or 26); any other value starts nothing.
    void init(int scene);
    // Hides everything and detaches the knife.
    void destroy();
    // The current ingredient or animation is done: on to the next step, or clear the scene.
    void nextObj() override;

    // ---- read access (tests)
    const std::deque<int>& stepsLeft() const { return _objArr; }
    StepAni* wrapper(int code) const;

    void onAddedToStage() override;

private:
    void build();
    void startStep(int step);
    void showFoodAni(int code);
    void fadeKnife();

    bool _built = false;
    std::deque<int> _objArr;
    int _scene = -1;
    std::string _tag;  // the station's own delayed calls
    MeatAni* meatAni = nullptr;
    CMeatAni* cMeatAni = nullptr;
    FMeatAni* fMeatAni = nullptr;
    SoltAni* soltAni = nullptr;
    PepperAni* pepperAni = nullptr;
};
