// A signal of each kind sent twice to a program that has not yet quit: only
// a second Ctrl+C ends it at once; the repeated hang-ups and terminations of
// a closed terminal or a logout only ask again for the quit that saves.
#include "platform/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

TEST(TerminationSignals, OnlyASecondCtrlCEndsTheProgramAtOnce)
{
    const struct {
        int signalNumber;
        bool isEndedBySignal;
    } cases[] = {{SIGINT, true}, {SIGTERM, false}, {SIGHUP, false}};
    for (const auto& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGHUP, SIG_DFL); // as started from a terminal
            platform::catchTerminationSignals();
            std::raise(c.signalNumber);
            if (!platform::terminationRequested())
                _exit(2);
            std::raise(c.signalNumber);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool isEndedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == c.signalNumber;
        EXPECT_EQ(isEndedBySignal, c.isEndedBySignal) << c.signalNumber;
        EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, !c.isEndedBySignal) << c.signalNumber;
    }
}
