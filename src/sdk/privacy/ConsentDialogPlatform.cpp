#include "sdk/privacy/ConsentDialogPlatform.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/AdvertisingIdentifier.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/predefined/MessageDialog.h"
#include "sdk/ui/predefined/PredefinedWindows.h"

namespace Helvanta::Privacy::Usercentrics {

DESCRIBE(ConsentDialogPlatform) {}

namespace {

using UI::PredefinedWindows::MessageDialogContent;

Localization::LocalizedText Text(std::string key) {
    Localization::LocalizedText text;
    text.localizedEntry.isValueLocalizedStringKey = true;
    text.localizedEntry.localizedStringKey = std::move(key);
    return text;
}

std::string StatusText(const UsercentricsConsentResult& choice) {
    const bool granted = std::ranges::all_of(choice.consents, &UsercentricsConsent::status);
    return Text(granted ? "consent_state_all" : "consent_state_necessary").ToString();
}

// Answers in a later frame, as the platform's side would.
Task<> AnswerLater(UsercentricsNativeProxyWrapper::Callback callback, std::string response,
                   void (*answer)(const UsercentricsNativeProxyWrapper::Callback&, std::string_view)) {
    co_await NextFrame();
    answer(callback, response);
}

}  // namespace

std::optional<UsercentricsConsentResult> ConsentDialogPlatform::StoredChoice() {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    if (const std::string stored = store.GetString(ChoiceKey); !stored.empty()) {
        try {
            return UsercentricsConsentResult::FromResponseJsonString(stored);
        } catch (const std::exception& error) {
            // A damaged answer is no answer: it is kept aside, and the player is asked again.
            Log::WarningFormat("The stored consent choice cannot be read ({0}); it is kept aside.", error.what());
            store.SetString(std::string(ChoiceKey) + ".unreadable", stored);
            store.DeleteKey(ChoiceKey);
            store.FlushWhenWhole({});
        }
    }
    // A device whose player has already accepted all, for runs that must not stop at the dialog.
    if (std::ranges::count(Engine::Options().arguments, GivenArgument) == 0) return std::nullopt;
    Choose(true);
    return UsercentricsConsentResult::FromResponseJsonString(store.GetString(ChoiceKey));
}

void ConsentDialogPlatform::Choose(bool grantAll) {
    UsercentricsConsentResult choice;
    for (const std::string_view service : {AnalyticsService, AdvertisingService})
        choice.consents.push_back({std::string(service), grantAll});
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    store.SetString(ChoiceKey, choice.ToResponseJsonString());
    // Not in the middle of the game's save, which would reach the disk halfway.
    store.FlushWhenWhole({});
    AdvertisingIdentifier::SetLimitAdTracking(!grantAll);
}

void ConsentDialogPlatform::ShowFirstLayerIfNeeded(Callback callback) {
    Log::InfoFormat("{0}::{1}", "ConsentDialogPlatform", "ShowFirstLayerIfNeeded");
    const bool forced = Core::Config().GetConfigNode<UsercentricsConfigNode>()->forcePopupDisplay;
    if (const std::optional<UsercentricsConsentResult> choice = StoredChoice(); choice && !forced)
        return AnswerLater(std::move(callback), choice->ToResponseJsonString(), &OnResponseReceived).Forget();
    Ask(std::move(callback), false);
}

void ConsentDialogPlatform::ShowSecondLayer(Callback callback) {
    Log::InfoFormat("{0}::{1}", "ConsentDialogPlatform", "ShowSecondLayer");
    Ask(std::move(callback), true);
}

void ConsentDialogPlatform::ReinitializeConsent() {
    Log::InfoFormat("{0}::{1}", "ConsentDialogPlatform", "ReinitializeConsent");
}

void ConsentDialogPlatform::Ask(Callback callback, bool management) {
    const Ref<UI::IUIService> ui = Core::GetService<UI::IUIService>();
    UI::IMessageDialogWindow* dialog = ui ? ui->PredefinedWindows()->MessageDialogWindow() : nullptr;
    if (!dialog)
        return AnswerLater(std::move(callback), "No dialog to ask for consent with", &OnResponseFailed).Forget();

    const std::optional<UsercentricsConsentResult> choice = StoredChoice();
    MessageDialogContent content;
    if (management) {
        content.titleContent = Text("consent_settings_title");
        content.textContent = Text("consent_settings_text");
        content.textContent.localizedTextParams.push_back({.rawString = choice ? StatusText(*choice) : ""});
        content.buttonsContent = {Text("consent_allow_all"), Text("consent_keep"), Text("consent_withdraw")};
    } else {
        content.titleContent = Text("consent_title");
        content.textContent = Text("consent_text");
        content.buttonsContent = {Text("consent_accept"), Text("consent_necessary")};
    }
    // Closing without a choice changes nothing, or grants only the necessary.
    content.buttonToPressWhenHiding = 1;
    dialog->Show(content, [callback = std::move(callback), management](int pressed) {
        const bool keep = management && pressed == 1 && StoredChoice();
        if (!keep) Choose(pressed == 0);
        UsercentricsConsentResult answer = *StoredChoice();
        answer.shouldCollectConsent = !management;
        OnResponseReceived(callback, answer.ToResponseJsonString());
    });
}

}  // namespace Helvanta::Privacy::Usercentrics
