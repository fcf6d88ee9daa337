#include "sdk/localization/LocalizedText.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/localization/ILocalizationService.h"

namespace Helvanta::Localization {

DESCRIBE(LocalizedEntry) {
    type.Field("isValueLocalizedStringKey", &LocalizedEntry::isValueLocalizedStringKey)
        .Field("localizedStringKey", &LocalizedEntry::localizedStringKey)
        .Field("rawString", &LocalizedEntry::rawString);
}
DESCRIBE(LabelText) { type.Base<LocalizedEntry>(); }
DESCRIBE(LocalizedText) {
    type.Field("localizedEntry", &LocalizedText::localizedEntry)
        .Field("localizedTextParams", &LocalizedText::localizedTextParams);
}
DESCRIBE(LabelContent) { type.Base<LocalizedText>(); }

std::string LocalizedEntry::GetTranslatedString() const {
    if (!isValueLocalizedStringKey) return rawString;
    const Ref<ILocalizationService> localization = Core::GetService<ILocalizationService>();
    if (!localization) return localizedStringKey;
    std::string text;
    localization->TryGetString(localizedStringKey, text);
    return text;
}

std::vector<std::string> LocalizedText::Parameters() const {
    std::vector<std::string> parameters;
    for (const LocalizedEntry& entry : localizedTextParams) parameters.push_back(entry.GetTranslatedString());
    return parameters;
}

std::string LocalizedText::ToString() const {
    return Strings::FormatList(localizedEntry.GetTranslatedString(), Parameters());
}

}  // namespace Helvanta::Localization
