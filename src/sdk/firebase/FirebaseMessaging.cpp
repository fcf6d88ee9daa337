/*
 * Connects the push and in-app messaging services to a device-side implementation and turns its
 * answers into events. On initialization a service takes the implementation, places a named scene
 * object for the answers, and only then asks for anything. Answers arrive on that object's
 * component, which logs them and passes received data and tokens to the service, where JSON
 * becomes message data. Implementations and proxy objects are held through Engine::Get, so the
 * functions here share them. Deinitialization removes the proxy and then lets go of the
 * implementation pointer.
 */
#include "sdk/firebase/FirebaseMessaging.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/scene/SceneObject.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta::Firebase {

DESCRIBE(AndroidFirebaseMessagingService) {}
DESCRIBE(AndroidFirebaseInAppMessagingService) {}
DESCRIBE(AndroidFirebaseMessagingComponent) { type.Base<Component>(); }
DESCRIBE(AndroidFirebaseInAppMessagingComponent) { type.Base<Component>(); }
DESCRIBE(DesktopFirebaseMessaging) {}
DESCRIBE(DesktopFirebaseInAppMessaging) {}

namespace {

using Privacy::ConsentStatus;

// The objects that the device's side sends its answers to, by name, under one parent that outlives the scenes.
struct NativeProxies {
    Ref<SceneObject> parent;
    std::map<std::string, Ref<SceneObject>> objects;
};

template <class T>
Ref<T> GetOrAddNativeProxy(const std::string& name) {
    NativeProxies& proxies = Engine::Get<NativeProxies>();
    if (!proxies.parent) {
        proxies.parent = SceneObject::Create("NativeProxyParent");
        proxies.parent->KeepAcrossScenes();
    }
    // operator[] adds an empty entry for a new name. Because object refers to that entry, the
    // object created below is stored in the map.
    Ref<SceneObject>& object = proxies.objects[name];
    if (!object) object = SceneObject::Create(name, proxies.parent);
    return object->GetOrAddComponent<T>();
}

// Erases the entry as well as the object, so the next GetOrAddNativeProxy for the name makes a
// fresh one. An unknown name is ignored.
void RemoveNativeProxy(const std::string& name) {
    NativeProxies& proxies = Engine::Get<NativeProxies>();
    const auto found = proxies.objects.find(name);
    if (found == proxies.objects.end()) return;
    if (found->second) found->second->Destroy();
    proxies.objects.erase(found);
}

// Creates nothing, unlike GetOrAddNativeProxy: an unknown name or an empty entry gives null.
template <class T>
Ref<T> FindNativeProxy(const std::string& name) {
    NativeProxies& proxies = Engine::Get<NativeProxies>();
    const auto found = proxies.objects.find(name);
    return found != proxies.objects.end() && found->second ? found->second->GetComponent<T>() : nullptr;
}

template <class T>
std::shared_ptr<T> MakeImplementation() {
    // Finds the class by reflection, so no concrete type has to be named here. With several
    // candidates the first in the list is used.
    const std::vector<const ClassType*> types = Utility::ReflectionUtility::GetInheritingTypes(typeid(T));
    if (types.empty())
        throw std::runtime_error(std::string("This build has no side of the device for ") + typeid(T).name());
    return types.front()->template CreateAs<T>();
}

// A separate type for each T, so that the push and in-app implementations each have a slot of
// their own.
template <class T>
struct ImplementationSlot {
    std::shared_ptr<T> implementation;
};

std::string ClassName(const Object& object) { return object.GetType().Name(); }

}  // namespace

FirebaseMessagingNative& MessagingNative() {
    auto& slot = Engine::Get<ImplementationSlot<FirebaseMessagingNative>>();
    // Created on the first call and then kept, so an implementation set beforehand through
    // UseMessagingNative is used as it is.
    if (!slot.implementation) slot.implementation = MakeImplementation<FirebaseMessagingNative>();
    return *slot.implementation;
}

// A service that has already initialized keeps the address it took, so the implementation has to
// be replaced before that. Passing null makes the next MessagingNative() create one by reflection.
void UseMessagingNative(std::shared_ptr<FirebaseMessagingNative> native) {
    Engine::Get<ImplementationSlot<FirebaseMessagingNative>>().implementation = std::move(native);
}

FirebaseInAppMessagingNative& InAppMessagingNative() {
    auto& slot = Engine::Get<ImplementationSlot<FirebaseInAppMessagingNative>>();
    if (!slot.implementation) slot.implementation = MakeImplementation<FirebaseInAppMessagingNative>();
    return *slot.implementation;
}

// ---- Push messages

void AndroidFirebaseMessagingService::OnInitialize() {
    _javaClass = &MessagingNative();
    _gameObjectName = _javaClass->EngineGameObject();
    // The object must stand, with its Service set, before FetchToken is called, because the answer
    // is delivered to it by name.
    GetOrAddNativeProxy<AndroidFirebaseMessagingComponent>(_gameObjectName)->Service = this;
    _javaClass->FetchToken();
    ProcessIntentExtras();
}

void AndroidFirebaseMessagingService::OnDeinitialize() {
    RemoveNativeProxy(_gameObjectName);
    _javaClass = nullptr;
}

void AndroidFirebaseMessagingService::ClearMessages() {
    Log::InfoFormat("{0}::ClearNotifications", ClassName(*this));
    // _javaClass is null after deinitialization; a call made then is logged and goes no further.
    if (_javaClass) _javaClass->ClearNotifications();
}

void AndroidFirebaseMessagingService::ManualRegisterNotification() {
    Log::InfoFormat("{0}::ManualRegisterNotification", ClassName(*this));
    if (_javaClass) _javaClass->ManualRegisterNotification();
}

void AndroidFirebaseMessagingService::ProcessIntentExtras() {
    Log::InfoFormat("{0}::ProcessIntentExtras", ClassName(*this));
    // Cleared first, so that extras without a message id do not leave the data of an older message
    // behind.
    _lastMessageData.clear();
    const std::optional<std::vector<FirebaseMessagingNative::IntentExtra>> extras =
        _javaClass ? _javaClass->IntentExtras() : std::nullopt;
    if (!extras) {
        Log::Info("Intent extras null");
        return;
    }
    Log::InfoFormat("Intent extras size: {0}", extras->size());
    std::optional<std::string> messageId;
    // Collected apart, because the message id may come after the data keys. It is stored only if
    // an id turns up.
    MessageData data;
    for (const auto& [key, held] : *extras) {
        // An extra without a value counts as empty text, so a message id key with no value still
        // marks a message.
        const std::string value = held.value_or("");
        if (key == IntentExtrasMessageID) messageId = value;
        if (key.starts_with(DataPrefix)) data[key] = value;
        Log::InfoFormat("Intent extras {0} = {1}", key, value);
    }
    if (!messageId) return;
    Log::Info("Intent extras contain message, storing data");
    _lastMessageData = std::move(data);
    // A known id refreshes _lastMessageData but sends no second event.
    if (_processedNotifications.contains(*messageId)) return;
    Log::Info("Intent extras contain new message, sending event");
    MessageReceived(_lastMessageData);
    // Noted after the event, so the id still counts as new until that call returns.
    _processedNotifications.insert(*messageId);
}

void AndroidFirebaseMessagingService::OnMessageJson(std::string_view messageJson) {
    _lastMessageData.clear();
    // With exceptions turned off, bad JSON gives a discarded value. That is no object, so the
    // check below ends the call without an event.
    const nlohmann::json message = nlohmann::json::parse(messageJson, nullptr, false);
    if (!message.is_object() || !message.contains("data") || !message["data"].is_object()) return;
    for (const auto& [key, value] : message["data"].items()) {
        // Values that are not text keep their JSON form: 5 becomes "5" and true becomes "true".
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        Log::InfoFormat("Notification data {0} = {1}", key, text);
        if (key.starts_with(DataPrefix)) _lastMessageData[key] = text;
    }
    // Sent even when no key has the prefix. Message ids play no part here, unlike in
    // ProcessIntentExtras, so nothing is held back as a repeat.
    MessageReceived(_lastMessageData);
}

void AndroidFirebaseMessagingService::OnToken(const std::string& token) {
    // Stored before the event, so that a handler which asks the service finds the new token.
    _pushToken = token;
    TokenReceived(token);
}

void AndroidFirebaseMessagingComponent::OnMessageReceived(const std::string& messageJson) {
    Log::InfoFormat("{0} {1}.", ClassName(*this), "OnMessageReceived");
    Log::InfoFormat("Message JSON:\n{0}", messageJson);
    if (Service) Service->OnMessageJson(messageJson);
}

void AndroidFirebaseMessagingComponent::OnTokenFetchSucceeded(const std::string& token) {
    Log::InfoFormat("{0} {1} '{2}'.", ClassName(*this), "OnTokenFetchSucceeded", token);
    if (Service) Service->OnToken(token);
}

void AndroidFirebaseMessagingComponent::OnTokenFetchFailed(const std::string& message) {
    Log::InfoFormat("{0} {1} '{2}'.", ClassName(*this), "OnTokenFetchFailed", message);
}

// Answers with a failure on the next frame, so that FetchToken has returned before the answer
// comes. The proxy is looked up by name at that moment; if the service has been deinitialized by
// then, none is found and the answer is dropped.
void DesktopFirebaseMessaging::FetchToken() {
    Observables::NextFrame()
        .Subscribe([name = EngineGameObject()] {
            if (const auto receiver = FindNativeProxy<AndroidFirebaseMessagingComponent>(name))
                receiver->OnTokenFetchFailed("This device has no push service");
        })
        .AddTo(this);
}

// ---- In-app messages

void AndroidFirebaseInAppMessagingService::OnInitialize() {
    _javaClass = &InAppMessagingNative();
    _gameObjectName = _javaClass->EngineGameObject();
    GetOrAddNativeProxy<AndroidFirebaseInAppMessagingComponent>(_gameObjectName)->Service = this;
    _javaClass->Initialize();
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    const ConsentStatus status = consent ? consent->GetConsentStatus(UsercentricsID) : ConsentStatus::Unknown;
    // An undecided status passes nothing on and leaves the implementation's own setting in place.
    if (status == ConsentStatus::Granted || status == ConsentStatus::Denied)
        CollectDataAutomatically(status == ConsentStatus::Granted);
    FollowConsent();
}

// A consent decided already at the start may still be withdrawn later: it is followed for the whole run.
void AndroidFirebaseInAppMessagingService::FollowConsent() {
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    if (!consent) return;
    // The consent service is looked up again on each change instead of being captured. Changes
    // without the Legal flag are ignored, and an undecided status keeps the last choice.
    _consentChanged = consent->ConsentChanged.Subscribe([this](Privacy::ConsentType types) {
        if (!Enum::HasFlag(types, Privacy::ConsentType::Legal)) return;
        const Ref<Privacy::IConsentService> current = Core::GetService<Privacy::IConsentService>();
        const ConsentStatus status = current ? current->GetConsentStatus(UsercentricsID) : ConsentStatus::Unknown;
        if (status == ConsentStatus::Granted || status == ConsentStatus::Denied)
            CollectDataAutomatically(status == ConsentStatus::Granted);
    });
}

void AndroidFirebaseInAppMessagingService::OnDeinitialize() {
    // Ended first, so that no consent change reaches the callback while the rest is taken down.
    _consentChanged.Dispose();
    RemoveNativeProxy(_gameObjectName);
    _javaClass = nullptr;
}

void AndroidFirebaseInAppMessagingService::TriggerEvent(const std::string& triggerEventName) {
    Log::InfoFormat("{0} {1} '{2}'.", ClassName(*this), "TriggerEvent", triggerEventName);
    if (_javaClass) _javaClass->TriggerEvent(triggerEventName);
}

void AndroidFirebaseInAppMessagingService::SuppressMessages(bool value) {
    Log::InfoFormat("{0} {1} '{2}'.", ClassName(*this), "SuppressMessages", value);
    if (_javaClass) _javaClass->SetMessagesSuppressed(value);
}

void AndroidFirebaseInAppMessagingService::CollectDataAutomatically(bool value) {
    Log::InfoFormat("{0} {1} '{2}'.", ClassName(*this), "CollectDataAutomatically", value);
    if (_javaClass) _javaClass->SetAutomaticDataCollectionEnabled(value);
}

// Reports both outcomes through one event: data without an error, or an error without data. It is
// stricter than OnMessageJson, which drops bad input silently and turns other values into text
// where this rejects them.
void AndroidFirebaseInAppMessagingService::OnCustomData(std::string_view messageJson) {
    try {
        // This form of parse throws on bad JSON, and the catch block turns that into an error
        // event.
        const nlohmann::json message = nlohmann::json::parse(messageJson);
        if (!message.is_object()) throw std::invalid_argument("The custom data is no JSON object");
        MessageData data;
        for (const auto& [key, value] : message.items()) {
            if (!value.is_string()) throw std::invalid_argument("The custom data " + key + " is no text");
            data[key] = value.get<std::string>();
        }
        // Reached only once each value has passed the check, so a rejected message leaves the
        // previous data in place.
        _lastMessageData.clear();
        for (const auto& [key, value] : data) {
            Log::InfoFormat("{0} Custom data {1} = {2}", ClassName(*this), key, value);
            _lastMessageData[key] = value;
        }
        MessageReceived(_lastMessageData, std::nullopt);
    } catch (const std::exception& error) {
        Log::WarningFormat("Error while parsing Firebase InApp Messaging custom data. {0}\n{1}\n{2}",
                           typeid(error).name(), error.what(), "");
        MessageReceived(std::nullopt, std::string(error.what()));
    }
}

void AndroidFirebaseInAppMessagingComponent::OnMessageReceived(const std::string& messageJson) {
    Log::InfoFormat("{0} {1}.", ClassName(*this), "OnMessageReceived");
    Log::InfoFormat("Message JSON:\n{0}", messageJson);
    if (Service) Service->OnCustomData(messageJson);
}

}  // namespace Helvanta::Firebase
