// Desktop lifecycle: keeping awake turns the screen saver off; quitting pushes SDL_QUIT.
#pragma once
#include "platform/Lifecycle.h"

namespace plat {

class DesktopLifecycle : public Lifecycle {
public:
    void setKeepAwake(bool awake) override;
    bool keepAwake() const override { return _keepAwake; }
    void quit() override;

private:
    bool _keepAwake = false;
};

}  // namespace plat
