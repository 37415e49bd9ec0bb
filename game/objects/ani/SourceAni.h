// The sauce bottle: plays its squeeze animations and calls back when one ends.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <functional>
#include <string>

#include "game/objects/ani/PourAni.h"

class SourceAni : public PourAni {
public:
    SourceAni();

    // Keeps the callback (replacing an earlier one), shows the bottle and starts its clock and events.
    void init(std::function<void()> callback);
    // ani(name) plays "a1"/"a4" (waiting, never reported) or "e" + n (a pour, reported when it runs to its
    // end). destroy() hides the bottle, freezes it on its pose and stops its clock and its events.

private:
    void onComplete() override;
    void onFrameEvent(const std::string& label);

    std::function<void()> _callback;
};
