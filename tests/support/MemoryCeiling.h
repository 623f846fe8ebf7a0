// A ceiling on what a process's data may take, far above what a test or a
// level takes and far below the machine's memory: a regression allocating
// without end (a particle quota of 200 million made whole took 22 GB) fails
// its test, not the machine. AddressSanitizer maps its shadow as data: a
// sanitized process gets the sanitizer's bound of resident memory instead,
// which holds the programs it starts.
#pragma once

#include "support/ResidentMemory.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>

inline void ceilMemory(rlim_t bytes = rlim_t(4) << 30)
{
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string options = (given ? given : "") + std::string(":hard_rss_limit_mb=") + std::to_string(bytes >> 20);
    if (isAddressSanitized)
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    rlimit limit{};
    getrlimit(RLIMIT_DATA, &limit);
    limit.rlim_cur = isAddressSanitized ? limit.rlim_cur : std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_DATA, &limit);
}
