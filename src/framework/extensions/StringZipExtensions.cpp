/*
 * Gzips text and writes the bytes as Base64, and undoes both in reverse order, falling back to the
 * input when either step fails.
 */
#include "framework/extensions/StringZipExtensions.h"

#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"
#include "framework/log/BridgeLog.h"

std::string StringZipExtensions::Compress(std::string_view text) { return Base64::Encode(Compression::Gzip(text)); }

std::string StringZipExtensions::TryDecompress(std::string_view compressedString) {
    const std::optional<std::string> bytes = Base64::Decode(compressedString);
    if (std::optional<std::string> text = bytes ? Compression::Gunzip(*bytes) : std::nullopt) return std::move(*text);
    // Reached by either failure; `bytes` is set only if Base64 decoding succeeded.
    BridgeLog::LogWarning(bytes ? "Could not decompress: not a whole gzip stream" : "Could not decompress: not Base64",
                          LogMessageType::GENERAL);
    return std::string(compressedString);
}
