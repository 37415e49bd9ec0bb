// Button press tracking: down while the pressing touch is over it, triggered on release over it.
#include "engine/display/Button.h"

#include "engine/input/Touch.h"
#include "engine/render/Texture.h"

namespace eng {

Button::Button(const Texture* upState, const Texture* downState) : _up(upState), _downTex(downState) {
    _image = addChild(std::make_unique<Image>(upState));
    _image->setName("contents");
}

void Button::setEnabled(bool e) {
    _enabled = e;
    if (!e) {
        setDown(false);
        _touchId = -1;
    }
}

void Button::setUpState(const Texture* t) {
    _up = t;
    if (!_down) {
        _image->setTexture(t);
        _image->readjustSize();
    }
}

void Button::setDownState(const Texture* t) {
    _downTex = t;
    if (_down) setDown(true);
}

void Button::setDown(bool down) {
    _down = down;
    const Texture* t = down && _downTex ? _downTex : _up;
    _image->setTexture(t);
    _image->readjustSize();
    if (down && !_downTex) {
        // No down picture: the up picture shrinks to 0.9 about its centre.
        _image->setScale(0.9f);
        _image->setPosition(_image->textureWidth() * 0.05f, _image->textureHeight() * 0.05f);
    } else {
        _image->setScale(1);
        _image->setPosition(0, 0);
    }
}

void Button::handleEvent(Event& event) {
    if (event.type != TouchEvent::TOUCH || !_enabled) return;
    auto* te = dynamic_cast<TouchEvent*>(&event);
    if (!te) return;
    const Touch* touch = _touchId < 0 ? te->getTouch(this, TouchPhase::Began) : nullptr;
    if (touch) {
        _touchId = touch->id;
        setDown(true);
        return;
    }
    for (const Touch& t : te->touches()) {
        if (t.id != _touchId || !t.target || !t.target->isDescendantOf(this)) continue;
        // The full-size picture counts even while it is shrunk for the pressed look.
        Rect area = Rect{0, 0, _image->textureWidth(), _image->textureHeight()}.united(bounds(this));
        bool inside = area.contains(t.location(this));
        if (t.phase == TouchPhase::Moved) {
            if (inside != _down) setDown(inside);
        } else if (t.phase == TouchPhase::Ended) {
            _touchId = -1;
            setDown(false);
            if (inside && !t.cancelled)
                dispatchEventWith(Event::TRIGGERED, true);  // last: the handler may destroy us
            return;
        }
    }
}

std::string Button::describe() const {
    std::string s = Container::describe();
    if (!_enabled) s += " disabled";
    if (_down) s += " down";
    return s;
}

}  // namespace eng
