#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A request body as it came, unpacked by its "Content-Encoding": none, "identity" or "gzip". Nothing for another
// encoding, a damaged or cut-short stream, or one that unpacks to more than `limit` bytes.
std::optional<std::string> DecodeRequestBody(std::string_view encoding, std::string body, std::size_t limit);
