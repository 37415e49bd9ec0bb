// What the app asks of the device's lifecycle: keep the screen awake, and quit. Deactivation, activation
// and the back key arrive as the engine's input events instead.
#pragma once

namespace plat {

class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    virtual void setKeepAwake(bool awake) = 0;
    virtual bool keepAwake() const = 0;
    // Asks the app to end; the main loop sees it on its next turn.
    virtual void quit() = 0;
};

}  // namespace plat
