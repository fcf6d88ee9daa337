#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/core/services/CoreService.h"
#include "sdk/privacy/IConsentConsumer.h"

namespace Helvanta::Firebase {

using EventParameter = std::variant<bool, int, long long, float, double, std::string>;
using EventParameters = std::map<std::string, std::optional<EventParameter>>;

// Analytics events, the user's id and properties, and the consent that decides whether they are collected.
class IFirebaseAnalytics : public Privacy::IConsentConsumer {
public:
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const EventParameters& parameters) = 0;
    virtual void LogEventOnce(const std::string& eventName) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // None clears the property.
    virtual void SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual const std::optional<std::string>& AppInstanceId() const = 0;
    virtual void SetAppInstanceId(std::string id) = 0;
};

// What speaks to the analytics side of the device.
class IFirebase : public IFirebaseAnalytics {
public:
    virtual void SetSessionTimeoutDuration(long long seconds) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

// The analytics side as the first registered implementation speaks for it, made on first use and kept for the rest
// of the run. Throws when the build has none.
struct FirebaseWrapper {
    static IFirebase& Firebase();
};

class IFirebaseService : public virtual ICoreService, public IFirebaseAnalytics {};

// Passes everything on to the implementation, and keeps user properties within what the analytics side takes.
class FirebaseService final : public CoreService, public IFirebaseService {
    REFLECTED(FirebaseService);

    static constexpr std::size_t UserPropertyValueMaxLength = 36;

    FirebaseService();

    bool HasConsent() const override { return FirebaseWrapper::Firebase().HasConsent(); }
    void LogEvent(const std::string& eventName) override { FirebaseWrapper::Firebase().LogEvent(eventName); }
    void LogEvent(const std::string& eventName, const EventParameters& parameters) override {
        FirebaseWrapper::Firebase().LogEvent(eventName, parameters);
    }
    void LogEventOnce(const std::string& eventName) override { FirebaseWrapper::Firebase().LogEventOnce(eventName); }
    void SetConsent(bool hasConsent) override { FirebaseWrapper::Firebase().SetConsent(hasConsent); }
    void SetUserId(const std::string& userId) override { FirebaseWrapper::Firebase().SetUserId(userId); }
    void SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) override;
    const std::optional<std::string>& AppInstanceId() const override {
        return FirebaseWrapper::Firebase().AppInstanceId();
    }
    void SetAppInstanceId(std::string id) override { FirebaseWrapper::Firebase().SetAppInstanceId(std::move(id)); }

private:
    void OnInitialize() override { FirebaseWrapper::Firebase().Initialize(); }
    void OnDeinitialize() override { FirebaseWrapper::Firebase().Deinitialize(); }

    Subscription _relay;
};

// This build's analytics side: it follows the consent of its service on the consent platform, takes the user's
// properties, and puts the events that it collects while it has consent into the analytics journal.
class LocalFirebase final : public Object, public IFirebase {
    REFLECTED(LocalFirebase);

    // The consent platform's ids of the analytics service and of its advertising side.
    static constexpr const char* UsercentricsID = "61tAfbizU04W-P";
    static constexpr const char* GoogleAnalyticsUsercentricsID = "UmuBnD-wqrpuRx";

    bool HasConsent() const override { return _hasConsent; }
    void LogEvent(const std::string& eventName) override { LogEvent(eventName, {}); }
    void LogEvent(const std::string& eventName, const EventParameters& parameters) override;
    void LogEventOnce(const std::string& eventName) override;
    void SetConsent(bool hasConsent) override;
    void SetUserId(const std::string& userId) override;
    void SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) override;
    void SetSessionTimeoutDuration(long long seconds) override;
    const std::optional<std::string>& AppInstanceId() const override { return _appInstanceId; }
    void SetAppInstanceId(std::string id) override { _appInstanceId = std::move(id); }
    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override;
    void Deinitialize() override;

    const std::map<std::string, std::string>& UserProperties() const { return _userProperties; }
    const std::string& UserId() const { return _userId; }
    bool CollectionEnabled() const { return _collectionEnabled; }

private:
    void CheckConsent();
    void ApplyConsent();
    void ApplyAdvertisingConsent();

    bool _hasConsent = false;
    bool _isInitialized = false;
    // Whether the analytics side collects: what it was last told.
    bool _collectionEnabled = false;
    std::optional<std::string> _appInstanceId;
    std::string _userId;
    long long _sessionTimeoutMilliseconds = 0;
    std::map<std::string, std::string> _userProperties;
    Subscription _coreStarted;
    Subscription _consentChanged;
};

}  // namespace Helvanta::Firebase
