/*
 * Shows a message under a title that follows from the window's type, and raises TapDownload when
 * its button is tapped. SetText and SetType write the usual button word and title, so SetTexts has
 * to come after them to replace either.
 */
#include "windows/dialogs/GeneralInfoWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "framework/settings/GameSettings.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/localization/PreloadedLocalizations.h"

namespace {

std::string Preloaded(std::string_view key) {
    return GameSettings::GetSetting<PreloadedLocalizations>()->GetString(key);
}

std::string TitleOf(GeneralInfoWindowType type) {
    switch (type) {
        case GeneralInfoWindowType::Warning: return Preloaded("warning");
        case GeneralInfoWindowType::Error:
        case GeneralInfoWindowType::VideoAdFail: return Preloaded("error");
        case GeneralInfoWindowType::Info: return Preloaded("info");
        // This title alone comes from Localize and not from the preloaded texts.
        case GeneralInfoWindowType::ReferralError: return Localize::Text("friends_referral");
    }
    // The switch names each type, so only a value outside the enum gets here, and its title is
    // empty.
    return {};
}

}  // namespace

DESCRIBE(GeneralInfoWindow) {
    type.Base<UIWindow>()
        .Field("videoAdFailContent", &GeneralInfoWindow::_videoAdFailContent)
        .Field("_okButtonText", &GeneralInfoWindow::_okButtonText)
        .Field("_label", &GeneralInfoWindow::_label)
        .Field("_title", &GeneralInfoWindow::_title)
        .Field("_okButton", &GeneralInfoWindow::_okButton);
}

void GeneralInfoWindow::SetType(GeneralInfoWindowType type) {
    // The reference may be unset. Where it is set, it is switched off for the other types too, in
    // case the window showed a failed video before.
    if (_videoAdFailContent) _videoAdFailContent->SetActive(type == GeneralInfoWindowType::VideoAdFail);
    _title->SetRawText(TitleOf(type));
}

// "no_connection" is looked up as a key, while "No connection" is shown as it stands; a translated
// text of a single word would therefore be taken for a key.
void GeneralInfoWindow::SetText(std::string_view key) {
    // Keys have no blanks, so this is a finished sentence and no missing key.
    key.find(' ') == key.npos ? _label->SetText(key) : _label->SetRawText(key);
    // Puts the usual word back, so a button text from an earlier SetTexts does not stay.
    if (_okButtonText) _okButtonText->SetRawText(Preloaded("ok"));
}

void GeneralInfoWindow::SetTexts(const std::string& title, const std::string& button) {
    if (!title.empty()) _title->SetRawText(title);
    if (!button.empty() && _okButtonText) _okButtonText->SetRawText(button);
}

void GeneralInfoWindow::AddListeners() {
    OnClick(_okButton, [this] { TapDownload(); });
}
