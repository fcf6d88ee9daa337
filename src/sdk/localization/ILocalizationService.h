#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"
#include "sdk/localization/Language.h"

namespace Helvanta {

// The languages on offer, the active one, and the texts of each. It stores nothing: the game saves the player's choice.
class ILocalizationService : public virtual ICoreService {
public:
    virtual std::vector<const ILanguage*> GetAllLanguages() const = 0;
    // Ignores case. None for a name that is not on offer.
    virtual const ILanguage* GetLanguage(std::string_view name) const = 0;

    // A language that is not on offer is reported and changes nothing.
    virtual const ILanguage* ActiveLanguage() const = 0;
    virtual void SetActiveLanguage(const ILanguage* language) = 0;
    void SetActiveLanguage(std::string_view name) { SetActiveLanguage(GetLanguage(name)); }
    virtual const Event<const ILanguage*>& LanguageChanged() const = 0;

    // On failure the text is the key.
    virtual bool TryGetString(std::string_view key, const ILanguage* language, std::string& text) const = 0;
    bool TryGetString(std::string_view key, std::string& text) const {
        return TryGetString(key, ActiveLanguage(), text);
    }
};

}  // namespace Helvanta
