#include "platform/TerminationSignals.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t interrupts = 0;

// A second Ctrl+C is a person asking for an end at once: a start-up that
// never reaches the main loop can still be stopped. A hang-up or a
// termination comes twice without anyone asking again (a closed terminal
// sends one from the shell and one from the system, milliseconds apart):
// those only ever ask for the quit that saves.
void noteRequest(int signalNumber)
{
    requested = 1;
    if (signalNumber != SIGINT || interrupts++ == 0)
        return;
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
}

void catchSignal(int signalNumber)
{
    struct sigaction action {};
    action.sa_handler = noteRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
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
    interrupts = 0;
    catchSignal(SIGINT);
    catchSignal(SIGTERM);
    catchHangUp();
}

void requestTermination() { requested = 1; }

bool terminationRequested() { return requested != 0; }

} // namespace platform
