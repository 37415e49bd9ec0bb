// A tween animates properties of one display object from the values it has when the tween starts
// (after its delay) to target values, over a time in seconds with an easing. Built by Juggler::tween and
// configured fluently right away; the juggler owns it and frees it after it completes, so do not keep
// the reference.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/anim/Ease.h"
#include "engine/anim/InlineFunction.h"

namespace eng {

class DisplayObject;
class Juggler;

class Tween {
public:
    Tween(DisplayObject* target, double seconds, Ease ease);

    Tween& moveTo(float x, float y);
    Tween& toX(float v);
    Tween& toY(float v);
    Tween& scaleTo(float s);
    Tween& toScaleX(float v);
    Tween& toScaleY(float v);
    Tween& rotateTo(float degrees);
    Tween& fadeTo(float alpha);         // values beyond 0..1 are allowed; the object clamps what it is given
    Tween& colorTo(std::uint32_t rgb);  // channel by channel
    Tween& brightnessTo(float b);
    Tween& delay(double seconds);
    // Total number of runs (1 default, 0 forever); each run starts again from the first start values.
    Tween& repeat(int count);
    // Callbacks whose captures fit InlineFunction's room are kept without an allocation.
    Tween& onUpdate(InlineFunction<void()> fn);
    Tween& onComplete(InlineFunction<void()> fn);

    DisplayObject* target() const { return _target; }
    double totalTime() const { return _duration; }
    double currentTime() const { return _time; }
    bool isComplete() const { return _complete; }

    // Advances by seconds; answers true when the tween has finished (and called onComplete).
    bool advance(double seconds);

private:
    friend class Juggler;
    enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha, Color, Brightness };
    struct Channel {
        Prop prop;
        float end;
        float start = 0;
        std::uint32_t endColor = 0, startColor = 0;
    };
    Tween& add(Prop p, float end);
    // As made new (the juggler keeps finished tweens to start the next ones in).
    void reset(DisplayObject* target, double seconds, Ease ease);
    std::span<Channel> channels() { return {_channels.data(), _channelCount}; }
    void captureStart();
    void apply(float progress);

    DisplayObject* _target;
    double _duration, _delay = 0, _time = 0;
    Ease _ease;
    int _repeat = 1, _runs = 0;
    bool _started = false, _complete = false;
    // One channel per property at most.
    std::array<Channel, 8> _channels{};
    std::size_t _channelCount = 0;
    InlineFunction<void()> _onUpdate, _onComplete;
};

}  // namespace eng
