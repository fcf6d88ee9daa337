#pragma once

#include <string>
#include <string_view>

// Message digests, as lower-case hexadecimal text.
namespace Hash {
std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
}  // namespace Hash
