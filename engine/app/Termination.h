// SIGTERM and SIGINT end the run: the frame loop stops at the next frame boundary, and a blocked wait
// (the driver's input) gives up at once. A frame still not ended GRACE_SECONDS later is ended by the
// signal's own default action, so no stuck frame outlives a request to quit.
#pragma once

namespace eng {

class Termination {
public:
    static constexpr unsigned GRACE_SECONDS = 3;

    // Takes over both signals (from SDL's handlers, which only queue a quit event for the next frame).
    static void install();
    // Puts back what was there before install().
    static void uninstall();
    // Whether a signal asked the run to end (since install()).
    static bool requested();
};

}  // namespace eng
