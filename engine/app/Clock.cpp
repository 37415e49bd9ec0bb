// The real frame clock.
#include "engine/app/Clock.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

Clock::~Clock() = default;

RealClock::RealClock() : _start(SDL_GetPerformanceCounter()), _last(_start) {}

double RealClock::frame() {
    std::uint64_t nowTicks = SDL_GetPerformanceCounter();
    double dt = double(nowTicks - _last) / double(SDL_GetPerformanceFrequency());
    _last = nowTicks;
    // _last has already moved to the real time, so what the clamp cuts off is dropped, not caught
    // up: a 2 s stall advances _now by 0.25 s.
    dt = std::clamp(dt, 0.0, MAX_STEP);
    _now += dt;
    return dt;
}

}  // namespace eng
