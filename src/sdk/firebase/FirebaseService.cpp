/*
 * Gives the SDK one shared Firebase implementation, checks user properties on their way to it, and
 * supplies a local implementation that keeps user data in memory and writes events to the
 * analytics journal. The local side follows the consent service from the moment the core has
 * started: each status it reads may switch collection on or off, and LogEvent records only while
 * collection is on. Initialize has to come first, since events, the user id, user properties and
 * the session timeout are ignored before it.
 */
#include "sdk/firebase/FirebaseService.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/InstallIdentifier.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta::Firebase {

DESCRIBE(FirebaseService) {}
DESCRIBE(LocalFirebase) {}

namespace {

struct ImplementationSlot {
    std::shared_ptr<IFirebase> implementation;
};

using Privacy::ConsentStatus;

}  // namespace

// Made on the first call and kept in an engine-held slot, so later callers get the same object.
// When several types implement IFirebase, the first that reflection lists is used; with none it
// throws.
IFirebase& FirebaseWrapper::Firebase() {
    ImplementationSlot& slot = Engine::Get<ImplementationSlot>();
    if (slot.implementation) return *slot.implementation;
    const std::vector<const ClassType*> types = Utility::ReflectionUtility::GetInheritingTypes(typeid(IFirebase));
    if (types.empty()) throw std::runtime_error("No Firebase implementation found.");
    slot.implementation = types.front()->CreateAs<IFirebase>();
    Log::InfoFormat("Created: {0}", types.front()->FullName());
    return *slot.implementation;
}

FirebaseService::FirebaseService() {
    // Subscribing asks for the implementation, so constructing the service already creates it, and
    // throws when the build has none.
    _relay =
        FirebaseWrapper::Firebase().HasConsentChanged.Subscribe([this](bool granted) { HasConsentChanged(granted); });
}

void FirebaseService::SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) {
    if (!value) {
        Log::WarningFormat("User-property '{0}' received a null value – passing null (clears property).", name);
        return FirebaseWrapper::Firebase().SetUserPropertyString(name, std::nullopt);
    }
    // A value exactly at the limit goes through unchanged; one byte more and the last byte is cut.
    if (value->size() <= UserPropertyValueMaxLength)
        return FirebaseWrapper::Firebase().SetUserPropertyString(name, value);
    const std::string cut = value->substr(0, UserPropertyValueMaxLength);
    Log::InfoFormat(
        "Length of the value for '{0}' User Property exceeded {1} characters and will be truncated before sending to "
        "Firebase. Original value: '{2}', Truncated value: '{3}'.",
        name, UserPropertyValueMaxLength, *value, cut);
    FirebaseWrapper::Firebase().SetUserPropertyString(name, cut);
}

// The local side

void LocalFirebase::Initialize() {
    if (_isInitialized) return;
    // Set before consent is read below: SetConsent and SetUserPropertyString check this flag, and
    // without it the first status would switch nothing on and store no property.
    _isInitialized = true;
    // A phone's analytics SDK answers the ask for its app-instance id with the id of this install.
    SetAppInstanceId(InstallIdentifier::Read("analytics-instance-id"));
    if (Core::IsInitialized()) {
        CheckConsent();
    } else {
        // The consent service is looked up only after the core has started. The subscription ends
        // at the first report, so consent is followed once.
        _coreStarted = Core::InitializationSucceeded().Subscribe([this] {
            _coreStarted.Dispose();
            CheckConsent();
        });
    }
}

void LocalFirebase::Deinitialize() {
    // From here LogEvent and the user-data setters ignore calls until the next Initialize; the
    // values already stored stay in memory.
    _isInitialized = false;
    _coreStarted.Dispose();
    _consentChanged.Dispose();
}

// Every change of consent is followed, the advertising side's included: at start the player has mostly not been
// asked yet, so a status read only then would never reach the analytics side.
void LocalFirebase::CheckConsent() {
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    if (!consent) return;
    // Applied once now for a status settled earlier, then again on each change. The changed type
    // is ignored, since both statuses are simply read anew.
    ApplyConsent();
    ApplyAdvertisingConsent();
    _consentChanged = consent->ConsentChanged.Subscribe([this](Privacy::ConsentType) {
        ApplyConsent();
        ApplyAdvertisingConsent();
    });
}

void LocalFirebase::ApplyConsent() {
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    if (!consent) return;
    const ConsentStatus status = consent->GetConsentStatus(UsercentricsID);
    // Unknown leaves the state as it was. Granted turns consent on; Denied and Unavailable both
    // turn it off.
    if (status != ConsentStatus::Unknown) SetConsent(status == ConsentStatus::Granted);
}

void LocalFirebase::ApplyAdvertisingConsent() {
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    if (!consent) return;
    // Only Granted and Denied write the property; the other two statuses leave its last value in
    // place.
    switch (consent->GetConsentStatus(GoogleAnalyticsUsercentricsID)) {
        case ConsentStatus::Granted:
            SetUserPropertyString("allow_personalized_ads", "true");
            Log::Info("Google Analytics for Firebase consent status granted.");
            break;
        case ConsentStatus::Denied:
            SetUserPropertyString("allow_personalized_ads", "false");
            Log::Info("Google Analytics for Firebase consent status denied.");
            break;
        case ConsentStatus::Unavailable:
            Log::Warning("Google Analytics for Firebase consent status is unavailable.");
            break;
        case ConsentStatus::Unknown: break;
    }
}

void LocalFirebase::SetConsent(bool hasConsent) {
    // The event is raised only on a real change, but the collection flag is set regardless. For
    // example, SetConsent(true) before Initialize raises the event and leaves collection alone;
    // the same call after Initialize raises nothing and turns collection on.
    if (hasConsent != _hasConsent) {
        _hasConsent = hasConsent;
        HasConsentChanged(hasConsent);
    }
    if (_isInitialized) _collectionEnabled = hasConsent;
}

void LocalFirebase::LogEvent(const std::string& eventName, const EventParameters& parameters) {
    if (!_isInitialized) return;
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    // Without a consent service the status counts as Unknown.
    const ConsentStatus status = consent ? consent->GetConsentStatus(UsercentricsID) : ConsentStatus::Unknown;
    if (status != ConsentStatus::Granted)
        Log::WarningFormat("Firebase Consent Status is '{0}'. Won't log Firebase events.", Enum::Name(status));
    if (!_collectionEnabled) return;
    // The journal is the run's one record of what was sent: it keeps the latest events and the disk the rest.
    AnalyticsParameters journaled;
    for (const auto& [key, value] : parameters) {
        // A parameter without a value is left out of the record; the others keep their order.
        if (!value) continue;
        journaled.emplace_back(key, std::visit(
                                        [](const auto& v) -> AnalyticsValue {
                                            using V = std::decay_t<decltype(v)>;
                                            // Bool has to be tested before the integral case,
                                            // because it is an integral type too and would be
                                            // recorded as 0 or 1. So true stays true, an int 3
                                            // becomes a 64-bit 3, and a float 1.5 becomes a double
                                            // 1.5.
                                            if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string>)
                                                return v;
                                            else if constexpr (std::is_integral_v<V>)
                                                return static_cast<std::int64_t>(v);
                                            else
                                                return static_cast<double>(v);
                                        },
                                        *value));
    }
    Engine::Get<AnalyticsJournal>().Record(AnalyticsJournal::Firebase, eventName, std::move(journaled));
}

void LocalFirebase::LogEventOnce(const std::string& eventName) {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    // The mark is kept per event name in the key-value store, not in this object: "level_up" gives
    // "event_level_up_tracked". Changing this format would make events already marked count as
    // new.
    const std::string key = "event_" + eventName + "_tracked";
    if (store.GetInt(key) != 0) return;
    store.SetInt(key, 1);
    LogEvent(eventName);
}

void LocalFirebase::SetUserId(const std::string& userId) {
    if (_isInitialized) _userId = userId;
}

void LocalFirebase::SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) {
    if (!_isInitialized) return;
    if (value) {
        _userProperties[name] = *value;
    } else {
        // No value means removal, which is how the service's null arrives here; erasing an absent
        // name does nothing.
        _userProperties.erase(name);
    }
}

void LocalFirebase::SetSessionTimeoutDuration(long long seconds) {
    // Taken in seconds and kept in milliseconds: 1800 becomes 1800000.
    if (_isInitialized) _sessionTimeoutMilliseconds = seconds * 1000;
}

}  // namespace Helvanta::Firebase
