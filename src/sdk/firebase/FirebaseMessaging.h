#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::Firebase {

using MessageData = std::map<std::string, std::string>;

// Push notifications: the device's push token, and the custom data of the notifications received or opened.
class IFirebaseMessagingService : public virtual ICoreService {
public:
    Event<MessageData> MessageReceived;
    Event<std::string> TokenReceived;

    virtual const MessageData& LastMessageData() const = 0;
    virtual void ClearMessages() = 0;
    // None until the device has reported one.
    virtual const std::optional<std::string>& PushToken() const = 0;
    // Reads again the notification that opened the game.
    virtual void FetchMessages() = 0;
    virtual void ManualRegisterNotification() = 0;
};

// In-app messages: triggers, suppression, and the player's consent to their data collection.
class IFirebaseInAppMessagingService : public virtual ICoreService {
public:
    // The custom data of a shown message, or the reason it could not be read.
    Event<std::optional<MessageData>, std::optional<std::string>> MessageReceived;
    Event<std::optional<MessageData>, std::optional<std::string>> MessageAfterClickReceived;

    virtual void TriggerEvent(const std::string& triggerEventName) = 0;
    virtual void SuppressMessages(bool value) = 0;
    virtual void CollectDataAutomatically(bool value) = 0;
};

// The device's side of push messages, as the services call it. Its answers arrive later, on the main thread, at
// the receiver object that it names.
class FirebaseMessagingNative : public Object {
public:
    struct IntentExtra {
        std::string key;
        // Nothing when the extras hold nothing for the key.
        std::optional<std::string> value;
    };

    // The name of the object whose receiver hears the answers.
    virtual std::string EngineGameObject() const = 0;
    // Answered by OnTokenFetchSucceeded or OnTokenFetchFailed.
    virtual void FetchToken() = 0;
    virtual void ClearNotifications() = 0;
    virtual void ManualRegisterNotification() = 0;
    // The extras of the intent that started the game; none for a plain start.
    virtual std::optional<std::vector<IntentExtra>> IntentExtras() const = 0;
};

// The device's side of in-app messages.
class FirebaseInAppMessagingNative : public Object {
public:
    virtual std::string EngineGameObject() const = 0;
    virtual void Initialize() = 0;
    virtual void TriggerEvent(const std::string& name) = 0;
    virtual void SetMessagesSuppressed(bool suppressed) = 0;
    virtual void SetAutomaticDataCollectionEnabled(bool enabled) = 0;
};

class AndroidFirebaseMessagingService final : public CoreService, public IFirebaseMessagingService {
    REFLECTED(AndroidFirebaseMessagingService);

    static constexpr const char* IntentExtrasMessageID = "google.message_id";
    // Only custom data under this prefix is passed on.
    static constexpr const char* DataPrefix = "tarnwel.";

    const MessageData& LastMessageData() const override { return _lastMessageData; }
    void ClearMessages() override;
    const std::optional<std::string>& PushToken() const override { return _pushToken; }
    void FetchMessages() override { ProcessIntentExtras(); }
    void ManualRegisterNotification() override;

    // The receiver's answers.
    void OnMessageJson(std::string_view messageJson);
    void OnToken(const std::string& token);

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void ProcessIntentExtras();

    std::set<std::string> _processedNotifications;
    // The device's side, which lives for the whole run.
    FirebaseMessagingNative* _javaClass = nullptr;
    std::string _gameObjectName;
    MessageData _lastMessageData;
    std::optional<std::string> _pushToken;
};

// Receives the messages that the device's side sends to its object.
class AndroidFirebaseMessagingComponent final : public Component {
    REFLECTED(AndroidFirebaseMessagingComponent);

    void OnMessageReceived(const std::string& messageJson);
    void OnTokenFetchSucceeded(const std::string& token);
    void OnTokenFetchFailed(const std::string& message);

    Ref<AndroidFirebaseMessagingService> Service;
};

class AndroidFirebaseInAppMessagingService final : public CoreService, public IFirebaseInAppMessagingService {
    REFLECTED(AndroidFirebaseInAppMessagingService);

    static constexpr const char* UsercentricsID = "61tAfbizU04W-P";

    void TriggerEvent(const std::string& triggerEventName) override;
    void SuppressMessages(bool value) override;
    void CollectDataAutomatically(bool value) override;
    const MessageData& LastMessageData() const { return _lastMessageData; }

    // The receiver's answer: the custom data of a shown message.
    void OnCustomData(std::string_view messageJson);

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void FollowConsent();

    FirebaseInAppMessagingNative* _javaClass = nullptr;
    std::string _gameObjectName = "FirebaseInAppMessaging";
    MessageData _lastMessageData;
    Subscription _consentChanged;
};

class AndroidFirebaseInAppMessagingComponent final : public Component {
    REFLECTED(AndroidFirebaseInAppMessagingComponent);

    void OnMessageReceived(const std::string& messageJson);

    Ref<AndroidFirebaseInAppMessagingService> Service;
};

// This build's device: it has no push service, so a token is never to be had, and nothing opens the game with a
// notification. In-app messages have nothing to show; what they are told is kept for the tester panel.
class DesktopFirebaseMessaging final : public FirebaseMessagingNative {
    REFLECTED(DesktopFirebaseMessaging);

    std::string EngineGameObject() const override { return "FirebaseMessaging"; }
    void FetchToken() override;
    void ClearNotifications() override {}
    void ManualRegisterNotification() override {}
    std::optional<std::vector<IntentExtra>> IntentExtras() const override { return std::nullopt; }
};

class DesktopFirebaseInAppMessaging final : public FirebaseInAppMessagingNative {
    REFLECTED(DesktopFirebaseInAppMessaging);

    std::string EngineGameObject() const override { return "FirebaseInAppMessaging"; }
    void Initialize() override {}
    void TriggerEvent(const std::string& name) override { Triggered.push_back(name); }
    void SetMessagesSuppressed(bool suppressed) override { Suppressed = suppressed; }
    void SetAutomaticDataCollectionEnabled(bool enabled) override { CollectsData = enabled; }

    std::vector<std::string> Triggered;
    bool Suppressed = false;
    std::optional<bool> CollectsData;
};

// The device's side that this build has: the first implementation registered, made once per run.
FirebaseMessagingNative& MessagingNative();
FirebaseInAppMessagingNative& InAppMessagingNative();
// For tests that play the device: before the services start.
void UseMessagingNative(std::shared_ptr<FirebaseMessagingNative> native);

}  // namespace Helvanta::Firebase
