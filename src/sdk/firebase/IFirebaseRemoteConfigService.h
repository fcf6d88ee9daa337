#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta {

// The remote parameters. Fetches may answer on another thread than the main one.
class IFirebaseRemoteConfigService : public virtual ICoreService {
public:
    using Values = std::map<std::string, std::string>;

    virtual bool IsRemoteConfigInitialized() const = 0;
    // Starts a fetch, or joins the one under way.
    virtual void FetchRemoteConfig(std::function<void(const Values&)> onSuccess, std::function<void()> onFailure) = 0;

    Event<> FirebaseRemoteConfigInitializedSuccessful;
    Event<Values, std::vector<std::string>> RemoteConfigUpdated;
};

}  // namespace Helvanta
