#include "server/http/RequestBody.h"

#include "engine/core/Strings.h"
#include "engine/core/codec/Compression.h"

std::optional<std::string> DecodeRequestBody(std::string_view encoding, std::string body, std::size_t limit) {
    if (encoding.empty() || Strings::EqualsIgnoreCase(encoding, "identity")) {
        if (body.size() > limit) return std::nullopt;
        return body;
    }
    if (Strings::EqualsIgnoreCase(encoding, "gzip")) return Compression::Gunzip(body, limit);
    return std::nullopt;
}
