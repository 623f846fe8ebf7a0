// The line rule of the player's text files (config.ini, high.scores): which
// lines of the bytes a reader takes, whatever an editor or a crash did to
// the rest, and whether anything the player wrote was left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct ReadableLines {
    // The lines that read, each ended by a line feed alone.
    std::string text;
    std::size_t unreadCount = 0;
    // An unread line held more than NUL bytes and line ends: text that
    // only the file itself still has.
    bool isTextLost = false;
};

// Text in UTF-16 with its byte order mark is read as UTF-8. Lines end in a
// line feed, a carriage return and line feed, or a carriage return alone (an
// old Mac editor's); a UTF-8 byte order mark before the first is no part of
// it. A NUL byte is in no text an editor saves as UTF-8 or Latin-1, but in
// every character of UTF-16 text without its mark, and a crash during a
// write can leave a run of them: a line holding one is not read, and costs
// no other. Any other byte costs nothing, as keys, tags and numbers are ASCII.
ReadableLines readableLines(const std::string& bytes);

// The same count for a line a reader could not take for its own reasons.
void countUnread(ReadableLines& lines, std::string_view line);

} // namespace platform
