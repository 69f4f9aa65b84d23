/*
 * Takes bytes straight from the stream's buffer up to a line end or the end of input, storing at
 * most maxBytes_ + 1 of them.
 */
#include "LineReader.h"

#include <streambuf>

namespace brimlo {

LineReader::Result LineReader::Next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (!buffer) return Result::End;
    bool tooLong = false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            if (!any) return Result::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        if (tooLong) continue;
        // One byte of room for the '\r' of a "\r\n" ending.
        if (line.size() >= maxBytes_ + 1) {
            tooLong = true;
            line.clear();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    if (tooLong) return Result::TooLong;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The spare byte may hold an ordinary character: with maxBytes_ 4, "abcde" gets through the
    // loop and is refused here, while "abcd\r" has just shrunk to 4.
    if (line.size() > maxBytes_) {
        line.clear();
        return Result::TooLong;
    }
    return Result::Line;
}

}  // namespace brimlo
