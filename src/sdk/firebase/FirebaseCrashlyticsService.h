#pragma once

#include <string>
#include <variant>
#include <vector>

#include "sdk/core/services/CoreService.h"

namespace Helvanta {

// Crash reporting: what a crash report carries besides its stack. A call made before the service has started is
// dropped.
class IFirebaseCrashlyticsService : public virtual ICoreService {
public:
    using KeyValue = std::variant<std::string, int, float, bool>;

    virtual void SetCustomKey(const std::string& key, KeyValue value) = 0;
    virtual void LogMessage(const std::string& message) = 0;
    virtual void SetUserId(const std::string& identifier) = 0;
    virtual void LogException(const std::string& exceptionMessage) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

// Keeps what it is given for the report of the current run, and collects while the analytics service has the
// player's consent: a withdrawal later in the run is followed too. This build has no crash-reporting backend to send
// to: the reports it takes stay in the log and in ReportedExceptions.
class FirebaseCrashlyticsService final : public CoreService, public IFirebaseCrashlyticsService {
    REFLECTED(FirebaseCrashlyticsService);

    void SetCustomKey(const std::string& key, KeyValue value) override;
    void LogMessage(const std::string& message) override;
    void SetUserId(const std::string& identifier) override;
    void LogException(const std::string& exceptionMessage) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;

    const std::vector<std::string>& Messages() const { return _messages; }
    const std::vector<std::string>& ReportedExceptions() const { return _exceptions; }
    const std::string& UserId() const { return _userId; }
    bool CollectionEnabled() const { return _collectionEnabled; }

private:
    void OnInitialize() override;
    void OnDeinitialize() override { _consentChanged.Dispose(); }
    void ApplyConsent();

    std::vector<std::pair<std::string, KeyValue>> _keys;
    std::vector<std::string> _messages;
    std::vector<std::string> _exceptions;
    std::string _userId;
    bool _collectionEnabled = true;
    Subscription _consentChanged;
};

}  // namespace Helvanta
