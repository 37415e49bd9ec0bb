// A skeleton animation played in numbered steps ("a1", "a2", ...) with a tap of the child between steps:
// the shared behaviour of the meat, salt and pepper animations of the cutting board. Each step that ends
// on a waiting pose arms the tap and, 0.5 s later, shows the kitchen's touch arrow; a tap on the wrapper
// disarms it, hides the arrow and plays the next step. After the last step the wrapper calls its callback
// once and stays frozen on its last pose until destroy.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <functional>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Geometry.h"

namespace eng {
class Armature;
class Event;
}  // namespace eng
class InGame;

class StepAni : public eng::Container {
public:
    // What tells the five wrappers apart.
    struct Steps {
        const char* name;      // the wrapper's display name
        const char* skeleton;  // armature built from the skeleton factory
        int last;              // the step whose end finishes the wrapper
        int firstArmed;        // the tap is armed when steps firstArmed..lastArmed end (0: never)
        int lastArmed;
        float arrowX, arrowY;    // where the touch arrow points
        bool arrowFromPosition;  // the arrow point is relative to the wrapper's position
        bool bodyLeadsIn;        // step 1 plays the child armature on bone "body"; its end starts step 2
        bool frameSounds;        // frame events "drop" and "knife" play their sounds
        bool shakeSounds;        // steps 2..4 play the shaker sound (step 2 after 0.2 s)
    };

    // The seconds between arming and the touch arrow.
    static constexpr double ARROW_DELAY = 0.5;
    // The seconds into step 2 at which the shaker sound plays.
    static constexpr double SHAKE_SOUND_DELAY = 0.2;
    // The tag of the delayed touch-arrow calls every wrapper makes (a tap cancels all of them).
    static constexpr const char* ARROW_CALLS = "StepAni.showTouchArrow";

    StepAni(InGame* inGame, std::function<void()> callback, const Steps& steps);
    ~StepAni() override;

    // Shows the wrapper and starts it from step 1.
    void init();
    // The next step: n grows by one and the armature plays "a<n>" from its start.
    void ani();
    // Hides the wrapper; nothing else.
    void destroy();

    int step() const { return _n; }
    bool armed() const { return _touchFlag; }
    // The stage point the touch arrow shows for this wrapper.
    eng::Point arrowPoint() const;
    eng::Armature* armature() const { return _armature; }

    void onAddedToStage() override;

private:
    void build();
    void onComplete();
    void onTouch(eng::Event& event);
    void finish();
    bool armedAfter(int step) const;

    InGame* _inGame;
    std::function<void()> _callBackFunc;
    Steps _steps;
    bool _built = false;
    eng::Armature* _armature = nullptr;
    int _n = 0;
    bool _touchFlag = false;
    bool _running = false;  // between init and the last step's end: takes the armature's events
    std::string _tag;       // this wrapper's own delayed calls (the shaker sound)
};
