#pragma once

#include <cstddef>
#include <string_view>

// Finds where a request's head ends in the bytes of a connection as they arrive, and refuses a head that HTTP/1.1
// reads one way and some other reader another: a line ended by a bare CR or LF, a header continued on an indented
// line, a name with blanks or a value with control characters, a request line that is not three parts split by single
// spaces. Each byte is looked at once, however slowly the head arrives.
class RequestHead {
public:
    enum class State { Incomplete, Whole, Malformed, TooLarge };

    explicit RequestHead(std::size_t most) : _most(most) {}

    // `bytes` holds what came so far, from the head's first byte on (more each time, never less).
    State Scan(std::string_view bytes);
    // Once Whole: its length with the blank line that ends it.
    std::size_t Size() const { return _size; }

private:
    bool LineIsSound(std::string_view line) const;

    std::size_t _most;
    std::size_t _lineStart = 0;
    std::size_t _scanned = 0;
    std::size_t _size = 0;
    bool _requestLine = true;
};
