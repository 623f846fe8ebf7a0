// A ceiling on the memory a process's data may take, so that a regression
// that allocates without end (a quota of 200 million particles made whole)
// fails its test on an allocation instead of taking the machine's memory.
// AddressSanitizer maps its shadow as data, far past any ceiling: a
// sanitized program gets the sanitizer's own bound of resident memory
// instead, and a sanitized test process none.
#pragma once

#include "support/ResidentMemory.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

// Far above what a test or the program playing a level takes (a few
// hundred MB), far below the machine's memory.
constexpr rlim_t memoryCeilingBytes = rlim_t(4) << 30;

// In a child about to start the program: its data held under the ceiling.
inline void ceilChildMemory()
{
    if (isAddressSanitized) {
        const char* given = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(given ? given : "") + ":hard_rss_limit_mb="
                                    + std::to_string(memoryCeilingBytes >> 20);
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        return;
    }
    rlimit limit{};
    getrlimit(RLIMIT_DATA, &limit);
    limit.rlim_cur = std::min(limit.rlim_max, memoryCeilingBytes);
    setrlimit(RLIMIT_DATA, &limit);
}

// While it lives, this process's data may grow by the ceiling at most.
class MemoryCeiling {
public:
    MemoryCeiling()
    {
        if (isAddressSanitized || getrlimit(RLIMIT_DATA, &before) != 0)
            return;
        rlimit lowered = before;
        lowered.rlim_cur = std::min(before.rlim_max, dataBytes() + memoryCeilingBytes);
        isLowered = setrlimit(RLIMIT_DATA, &lowered) == 0;
    }
    ~MemoryCeiling()
    {
        if (isLowered)
            setrlimit(RLIMIT_DATA, &before);
    }
    MemoryCeiling(const MemoryCeiling&) = delete;
    MemoryCeiling& operator=(const MemoryCeiling&) = delete;

private:
    static rlim_t dataBytes()
    {
        std::ifstream status("/proc/self/status");
        for (std::string word; status >> word;)
            if (word == "VmData:") {
                rlim_t kilobytes = 0;
                status >> kilobytes;
                return kilobytes << 10;
            }
        return 0;
    }

    rlimit before{};
    bool isLowered = false;
};
