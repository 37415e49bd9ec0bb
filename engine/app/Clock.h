// Where frame time comes from: the real clock when playing, a simulated one (exactly 1/60 s per frame)
// in headless runs and tests. Times in seconds.
#pragma once
#include <cstdint>

namespace eng {

class Clock {
public:
    virtual ~Clock();
    // Seconds since the clock started (as of the last frame()).
    virtual double now() const = 0;
    // Starts a new frame; answers the seconds since the previous one.
    virtual double frame() = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double now() const override { return _now; }
    // Capped at MAX_STEP so a stall (debugger, window drag) does not jump the game ahead.
    double frame() override;
    static constexpr double MAX_STEP = 0.25;

private:
    std::uint64_t _start, _last;
    double _now = 0;
};

class SimClock : public Clock {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    double now() const override { return static_cast<double>(_frames) * FRAME; }
    double frame() override {
        ++_frames;
        return FRAME;
    }
    std::uint64_t frames() const { return _frames; }

private:
    std::uint64_t _frames = 0;
};

}  // namespace eng
