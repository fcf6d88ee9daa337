/*
 * Splits a URL-encoded body into its fields, unescapes them and keeps them in their order,
 * repeated names included, which the signature check depends on. One malformed field refuses the
 * whole form.
 */
#include "server/api/Form.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "a%2Bb+c" becomes "a+b c". Nothing is returned when a percent sign lacks two hex digits, as in
// "%4" or "%zz".
std::optional<std::string> Unescape(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            plain += ' ';
        } else if (text[i] != '%') {
            plain += text[i];
        } else {
            // The bound keeps both digits inside the text; the second is read only if the first is
            // good.
            const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
            if (low < 0) return std::nullopt;
            plain += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return plain;
}

}  // namespace

std::optional<Form> Form::Parse(std::string_view text) {
    Form form;
    // An empty body is a valid form without fields.
    if (text.empty()) return form;
    // Split before unescaping, so an escaped "&" or "=" stays part of its name or value.
    for (const std::string& pair : Strings::Split(text, '&')) {
        const std::size_t equals = pair.find('=');
        // "a=" is a field with an empty value, while "a" and "=1" are refused. Only the first "="
        // divides: "a=b=c" has the value "b=c".
        if (equals == 0 || equals == std::string::npos) return std::nullopt;
        std::optional<std::string> name = Unescape(std::string_view(pair).substr(0, equals));
        std::optional<std::string> value = Unescape(std::string_view(pair).substr(equals + 1));
        if (!name || !value || name->empty()) return std::nullopt;
        form._fields.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

// The pointer leads into the form and is valid as long as the form is.
const std::string* Form::First(std::string_view name) const {
    const auto found = std::ranges::find(_fields, name, &Field::first);
    return found == _fields.end() ? nullptr : &found->second;
}

const std::string* Form::Last(std::string_view name) const {
    for (auto field = _fields.rbegin(); field != _fields.rend(); ++field) {
        if (field->first == name) return &field->second;
    }
    return nullptr;
}
