#pragma once

#include <map>

#include "engine/core/DateTime.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/playfab/PlayFabLoginService.h"

namespace Helvanta::PlayFabProfileService {

// The profile service's settings, and those of the move of player data between containers.
struct PlayFabProfileServiceConfigNode : ConfigNode {
    REFLECTED(PlayFabProfileServiceConfigNode);
    static constexpr std::string_view Key = "playFabProfileService";

    // Minutes during which a fetched profile is served from the cache.
    int CacheExpiry = 0;
    bool ShouldMigrateData = false;
    std::string DataMigartionFlag = "IsDataMigrated";
    std::string MigrateFromContainerKey = "DataPoint";
    std::string MigrateToContainerKey = "Playfab";
};

// Players' profiles (display name and picture) with a short-lived cache, the local player's fetched after every
// login; the display name, contact mail and picture of the local player; and named objects of an entity.
class PlayFabPlayerProfile final : public CoreService {
    REFLECTED(PlayFabPlayerProfile);

    static const std::string& LocalPlayerPlayFabId();
    static Task<std::optional<::PlayFab::PlayerProfileModel>> GetPlayerProfileAsync(std::string playFabId);
    static Task<std::optional<std::string>> GetPlayerDisplayName(std::string playfabID);
    static void SetPlayerDisplayName(const std::string& displayName);
    static void AddOrUpdateContactEmail(const std::string& playFabId, const std::string& emailAddress);
    static Task<bool> UpdatePlayerAvatarUrl(std::string playFabId, std::string avatarUrl);
    static Task<std::optional<std::string>> GetPlayfabIDFromEntityKey(::PlayFab::EntityKey entityKey);
    // The object's data is a text, stored as a JSON text value.
    static Task<bool> SetObject(::PlayFab::EntityKey entityKey, std::string objectName, std::string dataObject);
    static Task<std::optional<std::string>> GetObject(::PlayFab::EntityKey entityKey, std::string objectName);
    static Task<bool> DeleteObject(::PlayFab::EntityKey entityKey, std::string objectName);

    void SetCacheExpiry(int minutes);
    void GetLocalPlayerProfile(const std::shared_ptr<GameBackend::ILoginResult>& loginResult);

private:
    struct CachedProfile {
        ::PlayFab::PlayerProfileModel profile;
        DateTime expiry;
    };
    // Lives as long as the engine, across restarts of the core.
    struct Shared {
        std::shared_ptr<PlayFabProfileServiceConfigNode> configNode;
        std::string localPlayerPlayFabId;
        std::map<std::string, CachedProfile, std::less<>> profileCache;
    };
    static Shared& State();
    static void Renew(CachedProfile& entry);

    void OnInitialize() override;
    void OnDeinitialize() override { _loginSubscription.Dispose(); }

    Ref<PlayFab::PlayFabLoginService> _cachedPlayFabLoginService;
    Subscription _loginSubscription;
};

}  // namespace Helvanta::PlayFabProfileService
