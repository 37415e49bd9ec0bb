// Anything a Juggler advances by elapsed time (seconds).
#pragma once

namespace eng {

class Animatable {
public:
    virtual ~Animatable();
    virtual void advanceTime(double seconds) = 0;
};

}  // namespace eng
