// The ladle that pours sauce over the plated cutlet; reports the name of every animation that ends.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/display/Container.h"

namespace eng {
class Armature;
}

class LadleAni : public eng::Container {
public:
    LadleAni();
    ~LadleAni() override;

    // Keeps the callback (replacing an earlier one), shows the ladle and starts its clock and events.
    void init(std::function<void(const std::string&)> callback);
    // Plays "a1".."a3" (brought in full, ready to be tapped) or "e1".."e3" (the pour); each that runs to
    // its end is reported with its name.
    void ani(const std::string& name);
    // Hides the ladle, freezes it on its pose and stops its clock and its events.
    void destroy();

    const std::string& act() const { return _act; }
    eng::Armature* armature() const { return _armature; }

    void onAddedToStage() override;

private:
    void build();
    void onComplete();

    bool _built = false;
    bool _active = false;  // between init and destroy
    std::string _act;      // the animation started last
    std::function<void(const std::string&)> _callback;
    eng::Armature* _armature = nullptr;  // "ladleAni"
    std::uint64_t _missingCall = 0;      // pending report of an animation the skeleton does not have
};
