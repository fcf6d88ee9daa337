#pragma once

#include <optional>
#include <string>

#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"

namespace Analytics {

// The game's side of the remote parameters: it asks for them during start-up, without waiting for them, and answers
// single lookups once they have arrived.
class FirebaseRemoteConfigSystem : public GameSystem {
    REFLECTED(FirebaseRemoteConfigSystem);

    void AwakeSystem() override;
    void RemoveSystem() override;

    // Ends as soon as the fetch is asked for.
    Task<> Initialize();
    // Nothing before the parameters have arrived.
    std::optional<std::string> TryGetValue(const std::string& key) const;

private:
    void OnLoaded(std::string_view firstLine);
    void OnFailed();
    void KeepOnlyUpdates();

    DisposableGroup _subscriptions;
};

}  // namespace Analytics

using Analytics::FirebaseRemoteConfigSystem;
