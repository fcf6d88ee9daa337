/*
 * Stores key and replacements in a closure that looks the text up at each call.
 */
#include "ui/localization/Words.h"

#include "ui/localization/Localize.h"

Words Words::Translated(std::string key, TextReplacements replacements) {
    return Words(
        [key = std::move(key), replacements = std::move(replacements)] { return Localize::Text(key, replacements); });
}
