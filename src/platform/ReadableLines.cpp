// The line rule of the player's text files: see ReadableLines.h.
#include "platform/ReadableLines.h"

#include "platform/TextCodec.h"

#include <string_view>

namespace platform {

namespace {

const std::string_view byteOrderMark = "\xEF\xBB\xBF";
const std::string_view littleEndianMark = "\xFF\xFE";
const std::string_view bigEndianMark = "\xFE\xFF";

// Text saved in UTF-16 with its byte order mark (an editor's "Unicode") as
// UTF-8; any other bytes as they are.
std::string asUtf8(const std::string& bytes)
{
    const std::string_view start = std::string_view(bytes).substr(0, 2);
    if (start != littleEndianMark && start != bigEndianMark)
        return bytes;
    return utf16ToUtf8(bytes.substr(2), start == bigEndianMark);
}

// Where the line from `start` ends, its line end included.
std::size_t lineEnd(std::string_view all, std::size_t start)
{
    const std::size_t end = all.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
        return all.size();
    return all.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
}

} // namespace

void countUnread(ReadableLines& lines, std::string_view line)
{
    const std::string_view nulOrLineEnd("\0\r\n \t", 5);
    ++lines.unreadCount;
    lines.isTextLost = lines.isTextLost || line.find_first_not_of(nulOrLineEnd) != std::string_view::npos;
}

ReadableLines readableLines(const std::string& bytes)
{
    const std::string text = asUtf8(bytes);
    std::string_view all(text);
    if (all.substr(0, byteOrderMark.size()) == byteOrderMark)
        all.remove_prefix(byteOrderMark.size());
    ReadableLines lines;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = lineEnd(all, start);
        const std::string_view line = all.substr(start, end - start);
        const std::string_view content = line.substr(0, line.find_first_of("\r\n"));
        if (content.find('\0') == std::string_view::npos)
            (lines.text += content) += '\n';
        else
            countUnread(lines, line);
        start = end;
    }
    return lines;
}

} // namespace platform
