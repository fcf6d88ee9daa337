#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Gzip (RFC 1952) and raw deflate (RFC 1951) streams. Bytes are held in
// strings. Unpacking gives nothing for a stream that is damaged, cut short or
// larger than the limit.
namespace Compression {
inline constexpr std::size_t DefaultSizeLimit = std::size_t{256} << 20;

std::string Gzip(std::string_view bytes);
std::optional<std::string> Gunzip(std::string_view bytes, std::size_t sizeLimit = DefaultSizeLimit);

std::string Deflate(std::string_view bytes);
std::optional<std::string> Inflate(std::string_view bytes, std::size_t sizeLimit = DefaultSizeLimit);
}  // namespace Compression
