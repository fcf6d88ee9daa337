#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A URL-encoded form ("application/x-www-form-urlencoded") as sent: its fields in order, where a name may come more
// than once.
class Form {
public:
    using Field = std::pair<std::string, std::string>;

    // Nothing for a text that is no form: a bad escape, a field without "=", or an empty name.
    static std::optional<Form> Parse(std::string_view text);

    const std::vector<Field>& Fields() const { return _fields; }
    // The value of the first or the last field of that name; null when there is none.
    const std::string* First(std::string_view name) const;
    const std::string* Last(std::string_view name) const;

private:
    std::vector<Field> _fields;
};
