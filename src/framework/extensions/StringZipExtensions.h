#pragma once

#include <string>
#include <string_view>

// The packed form of save exports and cached configuration: Base64 of one gzip stream of the text.
namespace StringZipExtensions {

std::string Compress(std::string_view text);
// Anything that is not packed comes back as it is, after a warning, so plain stored text reads as itself.
std::string TryDecompress(std::string_view compressedString);

}  // namespace StringZipExtensions
