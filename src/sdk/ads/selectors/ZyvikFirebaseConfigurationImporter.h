#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "sdk/ads/selectors/ZyvikSelectorConfigNode.h"

namespace Helvanta::Firebase {
class IFirebaseRemoteConfigService;
}

namespace Helvanta::Advertisements::Selectors {

// Copies one ad unit's cross-promotion pacing and revenue floor from the remote configuration into the unit's
// selector configuration, which the selector reads live. The answer may come on another thread; it is applied on the
// main thread.
class ZyvikFirebaseConfigurationImporter : public Object {
public:
    explicit ZyvikFirebaseConfigurationImporter(std::string resultType) : _resultType(std::move(resultType)) {}

    // From the core's remote configuration service, or from the one given.
    void ImportConfig(std::shared_ptr<ZyvikSelectorConfigNode> configNode);
    void ImportConfig(std::shared_ptr<ZyvikSelectorConfigNode> configNode,
                      Ref<Firebase::IFirebaseRemoteConfigService> service);
    bool IsWaitingForFirebaseConfig() const { return _isWaitingForFirebaseConfig; }

    // The remote values, as the fetch hands them over.
    void Apply(const std::map<std::string, std::string>& values);

private:
    struct Keys {
        const char* possibleFirst;
        const char* maxNumber;
        const char* maxNumberAlternative;
        const char* interval;
        const char* intervalAlternative;
        const char* revenueThreshold;
    };

    void Fetch(Firebase::IFirebaseRemoteConfigService& service);
    const Keys* KeysOfUnit() const;

    std::string _resultType;
    std::shared_ptr<ZyvikSelectorConfigNode> _configNode;
    ZyvikSelectorAdUnitConfig* _adUnitConfig = nullptr;
    bool _isWaitingForFirebaseConfig = false;
    Ref<Firebase::IFirebaseRemoteConfigService> _service;
    Subscription _initialized;
};

}  // namespace Helvanta::Advertisements::Selectors
