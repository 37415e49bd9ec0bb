// What the pouring tools on the plate (the ladle, the sauce bottle) share: one skeleton that plays named
// animations, ticked by the shared skeleton clock between init and destroy, and an end reported for every
// animation, even one the skeleton lacks. Built once when first added to the stage; starts hidden.
#pragma once
#include <cstdint>
#include <string>

#include "engine/display/Container.h"

namespace eng {
class Armature;
}

class PourAni : public eng::Container {
public:
    ~PourAni() override;

    // Plays the named animation; its end is passed to onComplete.
    void ani(const std::string& name);
    // Hides the tool, freezes it on its pose and stops its clock and its events.
    void destroy();

    const std::string& act() const { return _act; }
    eng::Armature* armature() const { return _armature; }

    void onAddedToStage() override;

protected:
    // objectName names this object; skeleton names the armature built from the skeleton data and its child.
    PourAni(const std::string& objectName, std::string skeleton);

    void build();
    // Shows the tool and starts its clock and its end event (replacing an earlier handler).
    void start();
    // The animation started last ran to its end (or, lacking from the skeleton, ended at once).
    virtual void onComplete() = 0;

private:
    bool _built = false;
    bool _active = false;  // between init and destroy
    std::string _skeleton;
    std::string _act;                    // the animation started last
    eng::Armature* _armature = nullptr;  // named after the skeleton
    std::uint64_t _missingCall = 0;      // pending report of an animation the skeleton does not have
};
