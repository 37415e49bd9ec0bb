// Signal handling of the frame loop: only async-signal-safe calls in the handlers.
#include "engine/app/Termination.h"

#include <unistd.h>

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t g_signal = 0;
bool g_installed = false;

// The grace time is over: the signal that asked to quit now does what it does by default.
void onAlarm(int) {
    const int sig = g_signal ? static_cast<int>(g_signal) : SIGTERM;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onSignal(int sig) {
    if (g_signal) return;  // the first request set the grace time; a second does not move it
    g_signal = sig;
    ::alarm(Termination::GRACE_SECONDS);
}

void handle(int sig, void (*fn)(int)) {
    struct sigaction sa {};
    sa.sa_handler = fn;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocked wait returns EINTR and sees the request
    sigaction(sig, &sa, nullptr);
}

}  // namespace

void Termination::install() {
    if (g_installed) return;
    g_installed = true;
    handle(SIGTERM, onSignal);
    handle(SIGINT, onSignal);
    handle(SIGALRM, onAlarm);
}

bool Termination::requested() {
    return g_signal != 0;
}

}  // namespace eng
