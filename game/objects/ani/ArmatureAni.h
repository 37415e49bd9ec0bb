// An object that shows one skeleton of the shared factory (the armature and its child take the skeleton's
// name), ticked by the shared skeleton clock while it plays. Built once when first added to the stage;
// starts hidden.
#pragma once
#include <string>

#include "engine/display/Container.h"

namespace eng {
class Armature;
}

class ArmatureAni : public eng::Container {
public:
    ~ArmatureAni() override;

    eng::Armature* armature() const { return _armature; }

    void onAddedToStage() override;

protected:
    // A touchable object lets its armature take touches; an untouchable one (an overlay) takes none.
    ArmatureAni(const std::string& objectName, std::string skeleton, bool touchable = true);

    void build();
    bool built() const { return _built; }
    // Called once, when build has made the armature.
    virtual void onBuilt() {}
    // Shows the object and starts its clock (ticked once at once) with the armature on it.
    void startClock();
    // Takes the armature off the clock and stops the clock.
    void stopClock();

private:
    bool _built = false;
    bool _touchable;
    std::string _skeleton;
    eng::Armature* _armature = nullptr;
};
