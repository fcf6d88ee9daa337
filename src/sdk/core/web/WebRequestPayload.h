#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Helvanta::Web {

// What a WebRequest carries, and how.
struct WebRequestPayload {
    std::string Payload;
    std::string ContentType;
    std::string DefaultMethod;
    // The payload's text is appended to the URL.
    bool AttachToUri = false;
    // The body of the request.
    std::optional<std::string> BinaryData;
};

namespace UrlEncodedPayload {

// A GET with the query "?key=value&...". Values are escaped; keys are taken as given.
WebRequestPayload CreateFromDictionary(const std::vector<std::pair<std::string, std::string>>& parameters = {});

}  // namespace UrlEncodedPayload
}  // namespace Helvanta::Web
