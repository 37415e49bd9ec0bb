// SIGTERM and SIGINT end the run: the frame loop stops at the next frame boundary, and a blocked wait
// (the driver's input) gives up at once. A frame still not ended GRACE_SECONDS later is ended by the
// signal's own default action, so no stuck frame outlives a request to quit.
#pragma once

namespace eng {

class Termination {
public:
    static constexpr unsigned GRACE_SECONDS = 3;

    // Takes over both signals for the rest of the process. Called first thing in main(), before SDL starts
    // (SDL then leaves them to us: its own handlers only queue a quit event for a frame that may never
    // come), so a request during start-up counts too; a second call does nothing.
    static void install();
    // Whether a signal asked the run to end (since install()).
    static bool requested();
};

}  // namespace eng
