// Unsigned numbers of up to four bytes as a file's header stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The `count` bytes at `at`, least significant first. The caller has checked
// that they lie within `bytes`.
inline std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The `count` bytes at `at`, most significant first.
inline std::uint32_t bigEndian(const std::string& bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
