#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/reflection/Type.h"

namespace Helvanta::Localization {

// A text key, or a literal string.
struct LocalizedEntry {
    REFLECTED_RECORD(LocalizedEntry);

    // The service's text for a key while it runs, else the key itself; for a literal, the literal.
    std::string GetTranslatedString() const;

    bool isValueLocalizedStringKey = false;
    std::string localizedStringKey;
    std::string rawString;
};

// An entry that starts as a text key.
struct LabelText : LocalizedEntry {
    REFLECTED_RECORD(LabelText);
    LabelText() { isValueLocalizedStringKey = true; }
};

// A text whose "{0}", "{1}", ... are filled by entries of their own.
struct LocalizedText {
    REFLECTED_RECORD(LocalizedText);

    std::vector<std::string> Parameters() const;
    // The main entry's text with the parameters filled in.
    std::string ToString() const;

    LocalizedEntry localizedEntry;
    std::vector<LocalizedEntry> localizedTextParams;
};

// A localized text seen as a label: its main entry and its parameters.
struct LabelContent : LocalizedText {
    REFLECTED_RECORD(LabelContent);

    LocalizedEntry& labelText() { return localizedEntry; }
    std::vector<LocalizedEntry>& labelTextParams() { return localizedTextParams; }
};

}  // namespace Helvanta::Localization
