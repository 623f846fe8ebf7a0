// Each signal sent twice before the quit: only a second Ctrl+C ends the program at once.
#include "platform/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

TEST(TerminationSignals, OnlyASecondCtrlCEndsTheProgramAtOnce)
{
    for (const auto& [signalNumber, isEndedBySignal] : {std::pair{SIGINT, true}, {SIGTERM, false}, {SIGHUP, false}}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGHUP, SIG_DFL); // as started from a terminal
            platform::catchTerminationSignals();
            std::raise(signalNumber); // the second raise ends the program only for Ctrl+C
            _exit(platform::terminationRequested() ? (std::raise(signalNumber), 0) : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber, isEndedBySignal) << signalNumber;
        EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, !isEndedBySignal) << signalNumber;
    }
}
