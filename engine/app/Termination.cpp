// Signal handling of the frame loop: only async-signal-safe calls in the handlers.
#include "engine/app/Termination.h"

#include <unistd.h>

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_oldTerm {
}, g_oldInt{}, g_oldAlarm{};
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

void handle(int sig, void (*fn)(int), struct sigaction* old) {
    struct sigaction sa {};
    sa.sa_handler = fn;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocked wait returns EINTR and sees the request
    sigaction(sig, &sa, old);
}

}  // namespace

void Termination::install() {
    if (g_installed) return;
    g_installed = true;
    g_signal = 0;
    handle(SIGTERM, onSignal, &g_oldTerm);
    handle(SIGINT, onSignal, &g_oldInt);
    handle(SIGALRM, onAlarm, &g_oldAlarm);
}

void Termination::uninstall() {
    if (!g_installed) return;
    g_installed = false;
    if (!g_signal) {
        sigaction(SIGTERM, &g_oldTerm, nullptr);
        sigaction(SIGINT, &g_oldInt, nullptr);
        sigaction(SIGALRM, &g_oldAlarm, nullptr);
    }
    // After a request the handlers stay: the grace alarm still ends a shutdown that hangs.
}

bool Termination::requested() {
    return g_signal != 0;
}

}  // namespace eng
