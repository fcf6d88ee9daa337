#include "sdk/core/web/WebRequestPayload.h"

#include "engine/net/Http.h"

namespace Helvanta::Web {

WebRequestPayload UrlEncodedPayload::CreateFromDictionary(
    const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string query;
    for (const auto& [key, value] : parameters)
        query += (query.empty() ? '?' : '&') + key + '=' + Http::EscapeData(value);
    return {.Payload = query,
            .ContentType = "application/x-www-form-urlencoded",
            .DefaultMethod = "GET",
            .AttachToUri = true};
}

}  // namespace Helvanta::Web
