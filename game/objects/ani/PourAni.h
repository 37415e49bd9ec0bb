// What the pouring tools on the plate (the ladle, the sauce bottle) share: one skeleton that plays named
// animations, ticked by the shared skeleton clock between init and destroy, and an end reported for every
// animation, even one the skeleton lacks. Built once when first added to the stage; starts hidden.
#pragma once
#include <cstdint>
#include <string>

#include "game/objects/ani/ArmatureAni.h"

class PourAni : public ArmatureAni {
public:
    ~PourAni() override;

    // Plays the named animation; its end is passed to onComplete.
    void ani(const std::string& name);
    // Hides the tool, freezes it on its pose and stops its clock and its events.
    void destroy();

    const std::string& act() const { return _act; }

protected:
    PourAni(const std::string& objectName, std::string skeleton);

    // Shows the tool and starts its clock and its end event (replacing an earlier handler).
    void start();
    // The animation started last ran to its end (or, lacking from the skeleton, ended at once).
    virtual void onComplete() = 0;

private:
    bool _active = false;            // between init and destroy
    std::string _act;                // the animation started last
    std::uint64_t _missingCall = 0;  // pending report of an animation the skeleton does not have
};
