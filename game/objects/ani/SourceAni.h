// The sauce bottle: plays its squeeze animations and calls back when one ends.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/display/Container.h"

namespace eng {
class Armature;
}

class SourceAni : public eng::Container {
public:
    SourceAni();
    ~SourceAni() override;

    // Keeps the callback (replacing an earlier one), shows the bottle and starts its clock and events.
    void init(std::function<void()> callback);
    // Plays "a1"/"a4" (waiting, never reported) or "e" + n (a pour, reported when it runs to its end).
    void ani(const std::string& name);
    // Hides the bottle, freezes it on its pose and stops its clock and its events.
    void destroy();

    const std::string& act() const { return _act; }
    eng::Armature* armature() const { return _armature; }

    void onAddedToStage() override;

private:
    void build();
    void onComplete();
    void onFrameEvent(const std::string& label);

    bool _built = false;
    bool _active = false;  // between init and destroy
    std::string _act;      // the animation started last
    std::function<void()> _callback;
    eng::Armature* _armature = nullptr;  // "sourceAni"
    std::uint64_t _missingCall = 0;      // pending report of a pour the skeleton does not have
};
