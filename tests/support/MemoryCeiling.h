// A ceiling on what a process's data may take, so that a regression that
// allocates without end (a particle quota of 200 million made whole took
// 22 GB) fails its test instead of the machine. AddressSanitizer maps its
// shadow as data: a sanitized program is held by the sanitizer's own bound
// of resident memory instead, and a sanitized test process not at all.
#pragma once

#include "support/ResidentMemory.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>

// Far above what a test or the program playing a level takes, far below
// the machine's memory.
inline void ceilMemory(rlim_t bytes = rlim_t(4) << 30)
{
    if (isAddressSanitized) {
        const char* given = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(given ? given : "") + ":hard_rss_limit_mb=" + std::to_string(bytes >> 20);
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        return;
    }
    rlimit limit{};
    getrlimit(RLIMIT_DATA, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_DATA, &limit);
}
