#pragma once
// Reads command lines from a stream with a bound on their length: a longer line is skipped to
// its end without being kept, so no input makes the reader hold more than the limit.
#include <cstddef>
#include <istream>
#include <string>

namespace brimlo {

class LineReader {
public:
    enum class Result { Line, TooLong, End };

    LineReader(std::istream& in, std::size_t maxBytes) : in_(in), maxBytes_(maxBytes) {}

    // The next line without its line end ("\n" or "\r\n"); TooLong when it had more than
    // maxBytes bytes (the line is consumed); End when the input is exhausted. A last line
    // without a line end still counts.
    Result Next(std::string& line);
    std::size_t maxBytes() const { return maxBytes_; }

private:
    std::istream& in_;
    std::size_t maxBytes_;
};

}  // namespace brimlo
