#pragma once

#include <map>
#include <string>
#include <string_view>

// Named texts; a name that is not here is looked for in the outer scope.
struct Variables {
    const Variables* outer = nullptr;
    std::map<std::string, std::string, std::less<>> values;

    const std::string* Find(std::string_view name) const;
};

// Replaces each {expression} in the text by its value; see docs/templates.md. Throws DataError.
std::string Substitute(std::string_view text, const Variables& variables);

// False for "", "0" and "false".
bool IsTrue(std::string_view value);
