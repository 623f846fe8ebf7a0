// A ceiling on a process's data far below the machine's memory, so that endless allocation fails its test, not the
// machine. AddressSanitizer maps its shadow as data: a sanitized process gets its bound of resident memory instead.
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
