/*
 * Keeps keys, messages, a user id and exception reports in memory, and decides whether exceptions
 * are taken. Initialization applies the present consent and then follows its changes, while
 * SetCrashlyticsCollectionEnabled writes the same flag, so the latest of them wins. The flag holds
 * back exceptions only; keys, messages and the user id just need an initialized service.
 */
#include "sdk/firebase/FirebaseCrashlyticsService.h"

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta {

DESCRIBE(FirebaseCrashlyticsService) {}

namespace {

constexpr const char* UsercentricsID = "61tAfbizU04W-P";

}  // namespace

void FirebaseCrashlyticsService::OnInitialize() {
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    if (!consent) return;
    ApplyConsent();
    _consentChanged = consent->ConsentChanged.Subscribe([this](Privacy::ConsentType) { ApplyConsent(); });
}

void FirebaseCrashlyticsService::ApplyConsent() {
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    const Privacy::ConsentStatus status =
        consent ? consent->GetConsentStatus(UsercentricsID) : Privacy::ConsentStatus::Unknown;
    // Any other status leaves the flag as it was, which at the start means collecting.
    if (status == Privacy::ConsentStatus::Granted || status == Privacy::ConsentStatus::Denied)
        _collectionEnabled = status == Privacy::ConsentStatus::Granted;
}

void FirebaseCrashlyticsService::SetCustomKey(const std::string& key, KeyValue value) {
    if (!IsInitialized()) return;
    // A repeated key replaces its earlier value and moves to the end of the list.
    std::erase_if(_keys, [&](const auto& known) { return known.first == key; });
    _keys.emplace_back(key, std::move(value));
}

void FirebaseCrashlyticsService::LogMessage(const std::string& message) {
    if (IsInitialized()) _messages.push_back(message);
}

void FirebaseCrashlyticsService::SetUserId(const std::string& identifier) {
    if (IsInitialized()) _userId = identifier;
}

void FirebaseCrashlyticsService::LogException(const std::string& exceptionMessage) {
    if (!IsInitialized() || !_collectionEnabled) return;
    _exceptions.push_back(exceptionMessage);
    // Without a line break find gives npos, and substr then takes the whole message.
    EngineLog::Info("[Crashlytics] Report taken: " + exceptionMessage.substr(0, exceptionMessage.find('\n')));
}

void FirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) {
    if (IsInitialized()) _collectionEnabled = enabled;
}

}  // namespace Helvanta
