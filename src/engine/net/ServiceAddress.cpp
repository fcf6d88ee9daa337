/*
 * Recognises settings that refer to the online service and replaces every placeholder in them with
 * this run's addresses.
 */
#include "engine/net/ServiceAddress.h"

namespace {

// False if the placeholder is there and the value is not.
bool Fill(std::string& text, std::string_view placeholder, const std::string& value) {
    for (std::size_t at; (at = text.find(placeholder)) != text.npos;) {
        // The text may be half filled by now; Expand drops it and returns an empty string instead.
        if (value.empty()) return false;
        text.replace(at, placeholder.size(), value);
    }
    return true;
}

}  // namespace

bool ServiceAddress::NamesService(std::string_view setting) {
    return setting.find(BaseUrlPlaceholder) != setting.npos || setting.find(TimeServerPlaceholder) != setting.npos;
}

std::string ServiceAddress::Expand(std::string_view setting) const {
    std::string text(setting);
    if (!Fill(text, BaseUrlPlaceholder, baseUrl) || !Fill(text, TimeServerPlaceholder, timeServer)) return {};
    return text;
}
