#pragma once

#include <concepts>
#include <functional>
#include <string>

#include "ui/localization/TextReplacements.h"

// Words to show: a key, a finished text, or what makes one in the language of the moment. Whatever keeps them on the
// screen makes them again when the player changes the language.
class Words {
public:
    Words(std::string keyOrText) : _make([text = std::move(keyOrText)] { return text; }) {}
    Words(const char* keyOrText) : Words(std::string(keyOrText)) {}
    template <std::invocable F>
        requires std::convertible_to<std::invoke_result_t<F>, std::string>
    Words(F make) : _make(std::move(make)) {}

    // The text of a key in the language of the moment, with the replacements filled in.
    static Words Translated(std::string key, TextReplacements replacements = {});

    // The key or text, or what the maker makes now.
    std::string operator()() const { return _make(); }

private:
    std::function<std::string()> _make;
};
