// Notes a request to end the program from outside its window (Ctrl+C in a
// terminal, SIGTERM when the desktop logs out, SIGHUP when the terminal is
// closed, the window destroyed by another program): the main loop sees it
// and the game quits and saves, from whatever screen it shows.
#pragma once

namespace platform {

// Catches SIGINT, SIGTERM and SIGHUP (unless ignored, as under nohup) from
// now on. A second SIGINT (Ctrl+C pressed again) ends the process at once, so
// a start-up that never reaches the main loop can still be stopped; repeated
// SIGTERM and SIGHUP only ever ask for the quit.
void catchTerminationSignals();

// The same quit asked for from inside the program (its window is gone).
void requestTermination();

// True once a termination signal has arrived, or the quit was asked for.
bool terminationRequested();

} // namespace platform
