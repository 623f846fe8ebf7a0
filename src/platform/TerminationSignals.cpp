#include "platform/TerminationSignals.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t requested = 0;

void noteRequest(int) { requested = 1; }

void catchSignal(int signalNumber)
{
    struct sigaction action {};
    action.sa_handler = noteRequest;
    sigemptyset(&action.sa_mask);
    // The first signal is caught; the handler then falls back to the default.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

// The terminal the game was started from was closed: the player is gone as at
// a logout, and the session's settings are still worth keeping. A hang-up
// ignored by whoever started the program (nohup) stays ignored.
void catchHangUp()
{
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
        return;
    catchSignal(SIGHUP);
}

} // namespace

void catchTerminationSignals()
{
    requested = 0;
    catchSignal(SIGINT);
    catchSignal(SIGTERM);
    catchHangUp();
}

bool terminationRequested() { return requested != 0; }

} // namespace platform
