// Property tweens: start values taken when the tween starts (after its delay), exact end values.
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"

namespace eng {

Tween::Tween(DisplayObject* target, double seconds, Ease ease)
    : _target(target), _duration(seconds > 0 ? seconds : 0), _ease(ease) {}

void Tween::reset(DisplayObject* target, double seconds, Ease ease) {
    _target = target;
    _duration = seconds > 0 ? seconds : 0;
    _delay = _time = 0;
    _ease = ease;
    _repeat = 1, _runs = 0;
    _started = _complete = false;
    _channelCount = 0;
    _onUpdate = nullptr;
    _onComplete = nullptr;
}

Tween& Tween::add(Prop p, float end) {
    for (Channel& c : channels())
        if (c.prop == p) {
            c.end = end;
            return *this;
        }
    _channels[_channelCount++] = Channel{p, end};
    return *this;
}

Tween& Tween::moveTo(float x, float y) {
    return add(Prop::X, x).add(Prop::Y, y);
}
Tween& Tween::toX(float v) {
    return add(Prop::X, v);
}
Tween& Tween::toY(float v) {
    return add(Prop::Y, v);
}
Tween& Tween::scaleTo(float s) {
    return add(Prop::ScaleX, s).add(Prop::ScaleY, s);
}
Tween& Tween::toScaleX(float v) {
    return add(Prop::ScaleX, v);
}
Tween& Tween::toScaleY(float v) {
    return add(Prop::ScaleY, v);
}
Tween& Tween::rotateTo(float degrees) {
    return add(Prop::Rotation, degrees);
}
Tween& Tween::fadeTo(float alpha) {
    return add(Prop::Alpha, alpha);
}
Tween& Tween::brightnessTo(float b) {
    return add(Prop::Brightness, b);
}

Tween& Tween::colorTo(std::uint32_t rgb) {
    add(Prop::Color, 0);
    for (Channel& c : channels())
        if (c.prop == Prop::Color) c.endColor = rgb & 0xFFFFFF;
    return *this;
}

Tween& Tween::delay(double seconds) {
    _delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::repeat(int count) {
    _repeat = count < 0 ? 1 : count;
    return *this;
}

Tween& Tween::onUpdate(InlineFunction<void()> fn) {
    _onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(InlineFunction<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
}

void Tween::captureStart() {
    if (!_target) return;
    for (Channel& c : channels()) {
        switch (c.prop) {
            case Prop::X:
                c.start = _target->x();
                break;
            case Prop::Y:
                c.start = _target->y();
                break;
            case Prop::ScaleX:
                c.start = _target->scaleX();
                break;
            case Prop::ScaleY:
                c.start = _target->scaleY();
                break;
            case Prop::Rotation:
                c.start = _target->rotation();
                break;
            case Prop::Alpha:
                c.start = _target->alpha();
                break;
            case Prop::Brightness:
                c.start = _target->brightness();
                break;
            case Prop::Color:
                c.startColor = _target->color();
                break;
        }
    }
}

void Tween::apply(float p) {
    if (!_target) return;
    bool atEnd = p == 1.f;
    for (const Channel& c : channels()) {
        float v = atEnd ? c.end : c.start + (c.end - c.start) * p;
        switch (c.prop) {
            case Prop::X:
                _target->setX(v);
                break;
            case Prop::Y:
                _target->setY(v);
                break;
            case Prop::ScaleX:
                _target->setScaleX(v);
                break;
            case Prop::ScaleY:
                _target->setScaleY(v);
                break;
            case Prop::Rotation:
                _target->setRotation(v);
                break;
            case Prop::Alpha:
                _target->setAlpha(v);
                break;
            case Prop::Brightness:
                _target->setBrightness(v);
                break;
            case Prop::Color: {
                if (atEnd) {
                    _target->setColor(c.endColor);
                    break;
                }
                std::uint32_t out = 0;
                for (int shift = 16; shift >= 0; shift -= 8) {
                    float a = static_cast<float>((c.startColor >> shift) & 0xFF);
                    float b = static_cast<float>((c.endColor >> shift) & 0xFF);
                    float ch = std::clamp(std::round(a + (b - a) * p), 0.f, 255.f);
                    out |= static_cast<std::uint32_t>(ch) << shift;
                }
                _target->setColor(out);
                break;
            }
        }
    }
}

bool Tween::advance(double seconds) {
    if (_complete) return true;
    if (_delay > 0) {
        if (seconds < _delay) {
            _delay -= seconds;
            return false;
        }
        seconds -= _delay;
        _delay = 0;
    }
    if (!_started) {
        _started = true;
        captureStart();
    }
    _time += seconds;
    bool runEnded = _time >= _duration - 1e-9;  // sums of 1/60 s fall a hair short
    float progress = runEnded ? 1.f : static_cast<float>(_time / _duration);
    apply(ease(_ease, progress));
    if (_onUpdate) _onUpdate();
    if (!runEnded) return false;
    ++_runs;
    if (_repeat == 0 || _runs < _repeat) {
        // Next run from the first run's start values; the overshoot carries over.
        _time = _duration > 0 ? _time - _duration : 0;
        return false;
    }
    _complete = true;
    if (_onComplete) {
        auto fn = std::move(_onComplete);  // the callback may free this tween through the juggler
        fn();
    }
    return true;
}

}  // namespace eng
