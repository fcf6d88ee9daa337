#include "sdk/privacy/ConsentDialogPlatform.h"

#include <algorithm>
#include <vector>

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

bool GrantsAll(const UsercentricsConsentResult& choice) {
    return std::ranges::all_of(choice.consents, &UsercentricsConsent::status);
}

std::string StatusText(const UsercentricsConsentResult& choice) {
    return Text(GrantsAll(choice) ? "consent_state_all" : "consent_state_necessary").ToString();
}

enum class Answer { All, OnlyNecessary, Keep };

std::string ButtonKey(Answer answer, bool management) {
    switch (answer) {
        case Answer::All: return management ? "consent_allow_all" : "consent_accept";
        case Answer::OnlyNecessary: return management ? "consent_withdraw" : "consent_necessary";
        case Answer::Keep: return "consent_keep";
    }
    return {};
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
    // What each button does, in their order. The settings offer only a change there is to make: allowing all where
    // only the necessary is allowed, withdrawing where all is. Keep holds the first place whichever the choice, so
    // that the same tap on the same spot never changes consent on one visit and keeps it on the next: a change is
    // always the other button, pressed on purpose.
    std::vector<Answer> answers;
    if (management) {
        content.titleContent = Text("consent_settings_title");
        content.textContent = Text("consent_settings_text");
        content.textContent.localizedTextParams.push_back({.rawString = choice ? StatusText(*choice) : ""});
        answers = {Answer::Keep, choice && GrantsAll(*choice) ? Answer::OnlyNecessary : Answer::All};
    } else {
        content.titleContent = Text("consent_title");
        content.textContent = Text("consent_text");
        answers = {Answer::All, Answer::OnlyNecessary};
    }
    for (const Answer answer : answers) content.buttonsContent.push_back(Text(ButtonKey(answer, management)));
    // Closing without a choice changes nothing, or grants only the necessary.
    const Answer onHiding = management ? Answer::Keep : Answer::OnlyNecessary;
    content.buttonToPressWhenHiding = static_cast<int>(std::ranges::find(answers, onHiding) - answers.begin());
    dialog->Show(content, [callback = std::move(callback), management, answers, onHiding](int pressed) {
        const Answer answer = pressed >= 0 && pressed < static_cast<int>(answers.size()) ? answers[pressed] : onHiding;
        if (answer != Answer::Keep || !StoredChoice()) Choose(answer == Answer::All);
        UsercentricsConsentResult result = *StoredChoice();
        result.shouldCollectConsent = !management;
        OnResponseReceived(callback, result.ToResponseJsonString());
    });
}

}  // namespace Helvanta::Privacy::Usercentrics
