/*
 * Runs the program in a private copy of the game folder and follows it to its end. The constructor
 * copies the folder and points the XDG data and runtime variables at folders inside the copy.
 * start forks, sets up the child (terminal, environment, memory ceiling, standard error, working
 * folder) and execs the program. The wait methods poll through reap, which stores each exit code
 * by pid, so later waits on an ended process return the stored code. The destructor kills the last
 * started process if it still runs.
 */
#include "support/ProgramRun.h"

#include "support/MemoryCeiling.h"

#include <boost/filesystem.hpp>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <regex>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = boost::filesystem;

namespace {

// Recursive, overwriting existing files; a source Ogre.log is skipped so logText and
// waitForLogLine see only this run's lines.
void copyFolder(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (fs::is_directory(entry.path()))
            copyFolder(entry.path(), target);
        else if (entry.path().filename() != "Ogre.log")
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

} // namespace

ProgramRun::ProgramRun() : ProgramRun(ZARNITH_GAME_DIR) {}

ProgramRun::ProgramRun(const std::string& programFolder)
{
    copyFolder(programFolder, root.path() + "game");
    fs::create_directories(root.path() + "run");
    // Owner-only access, as the XDG base directory rules require of a runtime folder.
    fs::permissions(root.path() + "run", fs::owner_all);
    // Preferences then land under share/, where preferenceDir and settingsPath look.
    environment["XDG_DATA_HOME"] = root.path() + "share";
    environment["XDG_RUNTIME_DIR"] = root.path() + "run";
}

ProgramRun::~ProgramRun()
{
    if (terminal >= 0)
        ::close(terminal);
    // Signal 0 only tests that the process exists; the waitpid collects it after the kill.
    if (running > 0 && ::kill(running, 0) == 0) {
        ::kill(running, SIGKILL);
        ::waitpid(running, nullptr, 0);
    }
}

pid_t ProgramRun::start()
{
    const std::string program = gameDir() + "zarnith";
    if (isInTerminal) {
        // O_NOCTTY keeps the test process from taking the terminal as its own; O_CLOEXEC keeps the
        // controlling side out of the exec'd program.
        terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
            return -1;
    }
    // Read before the fork, since the child needs the follower's name to open it.
    const std::string terminalName = isInTerminal ? ptsname(terminal) : "";
    const pid_t pid = fork();
    if (pid == 0) {
        // A session of its own, whose controlling terminal is the new one.
        if (isInTerminal && (setsid() < 0 || open(terminalName.c_str(), O_RDWR) < 0))
            _exit(127);
        // The program must not outlive a test that fails or is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A hang-up reaches it as from a terminal, also when the tests run under nohup.
        signal(SIGHUP, SIG_DFL);
        // An empty value unsets the variable.
        for (const auto& [name, value] : environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // The ceiling applies to the child alone, before it becomes the program.
        if (isMemoryCeiled)
            ceilMemory();
        if (!errorFile.empty()) {
            // Truncated at each start, so the file holds only this run's output.
            const int error = open((root.path() + errorFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (error < 0 || dup2(error, STDERR_FILENO) < 0)
                _exit(127);
        }
        if (chdir((root.path() + workingFolder).c_str()) != 0)
            _exit(127);
        // No arguments; the _exit after it runs only if exec fails, so 127 marks any setup
        // failure.
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Only the last started pid is tracked for the destructor's kill.
    running = pid;
    return pid;
}

void ProgramRun::closeTerminal()
{
    ::close(terminal);
    terminal = -1;
}

int ProgramRun::waitSending(pid_t pid, int signalNumber, int timeoutSeconds)
{
    // 200 five-millisecond steps per second; the exit is checked before each signal, so an already
    // ended process gets none.
    for (int step = 0; step < timeoutSeconds * 200; ++step) {
        if (exitCodes.count(pid) || reap(pid))
            return exitCodes.at(pid);
        ::kill(pid, signalNumber);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

bool ProgramRun::reap(pid_t pid)
{
    int status = 0;
    // Returns false while the process runs; the stored code spares a second waitpid on a pid
    // already collected.
    if (::waitpid(pid, &status, WNOHANG) != pid)
        return false;
    exitCodes[pid] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Cleared so the destructor never signals a collected pid.
    if (pid == running)
        running = 0;
    return true;
}

int ProgramRun::wait(pid_t pid, int timeoutSeconds)
{
    for (int tenth = 0; tenth < timeoutSeconds * 10; ++tenth) {
        if (exitCodes.count(pid) || reap(pid))
            return exitCodes.at(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

bool ProgramRun::waitForLogLine(pid_t pid, const std::string& line, int timeoutSeconds)
{
    for (int tenth = 0; tenth < timeoutSeconds * 10; ++tenth) {
        // The log is checked before the exit, and again after it, so a line written just before
        // exit still counts.
        if (logText().find(line) != std::string::npos)
            return true;
        if (exitCodes.count(pid) || reap(pid))
            return logText().find(line) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::size_t occurrences(const std::string& text, const std::string& line, std::size_t from)
{
    std::size_t count = 0;
    // Resumes one character after each match, so overlaps count: "aa" stands twice in "aaa".
    for (std::size_t at = text.find(line, from); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

std::string caseName(std::string name)
{
    // The unsigned char cast keeps isalnum defined for bytes above 127; "a/b c" becomes "a_b_c".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Only checks that DISPLAY is set.
bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

int storedSetting(const std::string& settings, const std::string& key)
{
    std::smatch value;
    // Matches "\nkey = 800 \n" with exactly one space around the number, so a key on the text's
    // first line, with no newline before it, is not found; the key is put into the pattern
    // unescaped.
    return std::regex_search(settings, value, std::regex("\n ?" + key + " += (-?[0-9]+) \n")) ? std::stoi(value[1])
                                                                                                : -1;
}
