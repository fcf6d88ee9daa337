#include "sdk/firebase/FirebaseCrashlyticsService.h"

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"

namespace Helvanta {

DESCRIBE(FirebaseCrashlyticsService) {}

void FirebaseCrashlyticsService::SetCustomKey(const std::string& key, KeyValue value) {
    if (!IsInitialized()) return;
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
    EngineLog::Info("[Crashlytics] Report taken: " + exceptionMessage.substr(0, exceptionMessage.find('\n')));
}

void FirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) {
    if (IsInitialized()) _collectionEnabled = enabled;
}

}  // namespace Helvanta
