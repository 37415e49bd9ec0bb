// A two-state button: shows the down picture (or the up picture shrunk to 0.9 when there is none) while
// a touch that began on it is held over it; dispatches TRIGGERED (bubbling) when that touch ends over it.
#pragma once
#include "engine/display/Container.h"
#include "engine/display/Image.h"

namespace eng {

class Texture;

class Button : public Container {
public:
    explicit Button(const Texture* upState, const Texture* downState = nullptr);

    bool enabled() const { return _enabled; }
    void setEnabled(bool e);
    bool isDown() const { return _down; }
    void setUpState(const Texture* t);
    void setDownState(const Texture* t);
    Image* contents() const { return _image; }

    std::string describe() const override;

protected:
    void handleEvent(Event& event) override;

private:
    void setDown(bool down);

    const Texture* _up;
    const Texture* _downTex;
    Image* _image;
    bool _enabled = true, _down = false;
    int _touchId = -1;
};

}  // namespace eng
