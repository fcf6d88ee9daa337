#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Helvanta {

// A language that texts can be had in. Two are the same language when they have the same name.
class ILanguage {
public:
    virtual ~ILanguage() = default;

    // In English and without blanks: "German", "ChineseSimplified".
    virtual const std::string& Name() const = 0;
    // What its speakers call it.
    virtual const std::string& TranslatedName() const = 0;
    virtual bool RightToLeft() const = 0;
    // A culture code such as "de-DE"; empty for an unfamiliar name.
    virtual std::string CultureInfo() const = 0;
};

namespace Localization {

// A language as content/texts/localization.json lists it.
class Language : public ILanguage {
    REFLECTED_RECORD(Language);

    // The name of the language that the device is set to, or "Unknown".
    static std::string SystemLanguageName();
    // The same for a locale such as "de_AT.UTF-8".
    static std::string NameOfLocale(std::string_view locale);

    const std::string& Name() const override { return _name; }
    const std::string& TranslatedName() const override { return _translatedName; }
    bool RightToLeft() const override { return _rightToLeft; }
    std::string CultureInfo() const override;

    // Where its tables lie, below content/texts.
    const std::string& Folder() const { return _folder; }
    // An unsupported language is not offered, as while its translation is unfinished.
    bool Supported() const { return _supported; }

private:
    std::string _name;
    std::string _translatedName;
    std::string _folder;
    bool _rightToLeft = false;
    bool _supported = true;
};

}  // namespace Localization
}  // namespace Helvanta
