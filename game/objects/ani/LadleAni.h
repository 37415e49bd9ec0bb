// The ladle that pours sauce over the plated cutlet; reports the name of every animation that ends.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <functional>
#include <string>

#include "game/objects/ani/PourAni.h"

class LadleAni : public PourAni {
public:
    LadleAni();

    // Keeps the callback (replacing an earlier one), shows the ladle and starts its clock and events.
    void init(std::function<void(const std::string&)> callback);
    // ani(name) plays "a1".."a3" (brought in full, ready to be tapped) or "e1".."e3" (the pour); each that
    // runs to its end is reported with its name. destroy() hides the ladle, freezes it on its pose and
    // stops its clock and its events.

private:
    void onComplete() override;

    std::function<void(const std::string&)> _callback;
};
