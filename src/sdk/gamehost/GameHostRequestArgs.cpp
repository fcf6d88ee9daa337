#include "sdk/gamehost/GameHostRequestArgs.h"

#include <ranges>

#include "engine/core/Strings.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::GameHost {
namespace {

constexpr std::string_view Mask = "***";
constexpr std::string_view Credentials[] = {"sessid",        "auth",    "AccessToken",   "AccessCode",
                                            "DeviceId",      "Token",   "Signature",     "Salt",
                                            "SessionTicket", "IdToken", "ServerAuthCode"};
// Objects whose every member is a credential, under whatever name: the access tokens by data point.
constexpr std::string_view CredentialMaps[] = {"AccessTokens"};

}  // namespace

std::string RequestForm::Encoded() const {
    std::string body;
    for (const Field& field : _fields) {
        if (!body.empty()) body += '&';
        body += Http::EscapeData(field.name);
        body += '=';
        body += Http::EscapeData(field.Value());
    }
    return body;
}

std::string GameHostRequestArgs::CreateRequestUrl() const {
    std::string url = requestApiUrlFormat;
    if (const std::size_t at = url.find("{0}"); at != url.npos) url.replace(at, 3, EndpointName());
    return url;
}

void AddParameter(RequestForm& form, std::string name, std::string value) {
    // A JSON value may hold credentials of its own: the tokens of alias records, say. Masking reads the whole value,
    // a save's document too, so it is only done for a log that shows the line.
    Log::Info([&] {
        return Strings::Format("Adding request parameter '{0} : {1}'", name,
                               IsCredential(name) ? std::string(Mask) : MaskCredentials(value));
    });
    form.Add(std::move(name), std::move(value));
}

void AddParameter(RequestForm& form, std::string name, std::shared_ptr<const std::string> value) {
    Log::Info([&] {
        return Strings::Format("Adding request parameter '{0} : {1}'", name,
                               IsCredential(name) ? std::string(Mask) : MaskCredentials(*value));
    });
    form.Add(std::move(name), std::move(value));
}

void AddCredential(RequestForm& form, std::string name, std::function<std::string()> make) {
    Log::Info([&] { return Strings::Format("Adding request parameter '{0} : {1}'", name, Mask); });
    form.Add(std::move(name), std::make_shared<const RequestForm::Later>(std::move(make)));
}

bool IsCredential(std::string_view name) {
    return std::ranges::any_of(Credentials,
                               [name](std::string_view known) { return Strings::EqualsIgnoreCase(name, known); });
}

std::string MaskCredentials(std::string_view text) {
    std::string masked(text);
    // A JSON member of text: "name" : "value".
    for (std::size_t at = 0; (at = masked.find('"', at)) != masked.npos;) {
        const std::size_t nameEnd = masked.find('"', at + 1);
        if (nameEnd == masked.npos) break;
        const std::string_view name = std::string_view(masked).substr(at + 1, nameEnd - at - 1);
        std::size_t value = masked.find_first_not_of(" \t\r\n", nameEnd + 1);
        if (value == masked.npos || masked[value] != ':') {
            at = nameEnd + 1;
            continue;
        }
        value = masked.find_first_not_of(" \t\r\n", value + 1);
        if (value != masked.npos && masked[value] == '{' &&
            std::ranges::any_of(CredentialMaps, [name](std::string_view map) { return name == map; })) {
            // Each text member of the map is masked, up to the map's end.
            for (std::size_t inner = value + 1; inner < masked.size() && masked[inner] != '}';) {
                const std::size_t open = masked.find_first_of("\"}", inner);
                if (open == masked.npos || masked[open] == '}') break;
                std::size_t close = open + 1;
                while (close < masked.size() && masked[close] != '"') close += masked[close] == '\\' ? 2 : 1;
                const std::size_t colon = masked.find_first_not_of(" \t\r\n", close + 1);
                if (colon != masked.npos && masked[colon] == ':') {
                    inner = close + 1;
                    continue;
                }
                masked.replace(open + 1, std::min(close, masked.size()) - open - 1, Mask);
                inner = open + Mask.size() + 2;
            }
            at = value + 1;
            continue;
        }
        if (value == masked.npos || masked[value] != '"') {
            at = nameEnd + 1;
            continue;
        }
        std::size_t valueEnd = value + 1;
        while (valueEnd < masked.size() && masked[valueEnd] != '"') valueEnd += masked[valueEnd] == '\\' ? 2 : 1;
        valueEnd = std::min(valueEnd, masked.size());
        if (IsCredential(name)) {
            masked.replace(value + 1, valueEnd - value - 1, Mask);
            valueEnd = value + 1 + Mask.size();
        }
        at = valueEnd + 1;
    }
    if (masked.find_first_of("{[") != masked.npos) return masked;

    // A form: name=value&...
    std::string form;
    for (const auto field : std::views::split(std::string_view(masked), '&')) {
        const std::string_view pair(field.begin(), field.end());
        const std::size_t equals = pair.find('=');
        if (!form.empty()) form += '&';
        form += equals != pair.npos && IsCredential(pair.substr(0, equals))
                    ? std::string(pair.substr(0, equals + 1)) + std::string(Mask)
                    : std::string(pair);
    }
    return form;
}

}  // namespace Helvanta::GameHost
