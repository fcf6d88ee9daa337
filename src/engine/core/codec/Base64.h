#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet and padding (RFC 4648). Bytes are held in
// strings.
namespace Base64 {
std::string Encode(std::string_view bytes);
// Skips white space; gives nothing for any other foreign character or for wrong
// padding.
std::optional<std::string> Decode(std::string_view text);
}  // namespace Base64
