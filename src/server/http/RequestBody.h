#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct DecodedBody {
    enum class Outcome {
        Read,
        // It unpacks to more than the limit: unpacking stopped there.
        TooLarge,
        // Another encoding, or a damaged or cut-short stream.
        Unreadable,
    };
    Outcome outcome = Outcome::Read;
    std::string bytes;
};

// A request body as it came, unpacked by its "Content-Encoding": none, "identity" or "gzip", to at most `limit` bytes.
// A packed body is unpacked a piece at a time, so that what it unpacks to never takes more memory than the limit.
DecodedBody DecodeRequestBody(std::string_view encoding, std::string body, std::size_t limit);
