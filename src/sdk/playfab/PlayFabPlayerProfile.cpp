/*
 * Reads and writes player data at the account service: profiles, display name, contact e-mail,
 * avatar and text objects attached to entities. Callback-style client calls become awaitable
 * through Answer, and a call that fails is logged and gives none or false. A successful login
 * stores the local player's id and fetches the profile into a cache in shared state. Successful
 * changes of name or avatar are written into an existing cache entry, so readers see them without
 * a new request.
 */
#include "sdk/playfab/PlayFabPlayerProfile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/reflection/Describe.h"
#include "platform/playfab/PlayFabFailures.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::PlayFabProfileService {

using ::PlayFab::PlayerProfileModel;
using ::PlayFab::PlayFabClient;
using ::PlayFab::PlayFabError;

DESCRIBE(PlayFabProfileServiceConfigNode) {
    using Node = PlayFabProfileServiceConfigNode;
    type.Field("CacheExpiry", &Node::CacheExpiry)
        .Field("ShouldMigrateData", &Node::ShouldMigrateData)
        .Field("DataMigartionFlag", &Node::DataMigartionFlag)
        .Field("MigrateFromContainerKey", &Node::MigrateFromContainerKey)
        .Field("MigrateToContainerKey", &Node::MigrateToContainerKey);
}

DESCRIBE(PlayFabPlayerProfile) {}

namespace {

PlayFabClient& Client() { return Engine::Get<PlayFabClient>(); }

// One answer of a callback-style call as an awaitable value.
template <class Value>
struct Answer {
    // Copies of an Answer complete the same task, which is why the callbacks can capture it by
    // value and still wake the waiting coroutine.
    TaskCompletionSource<Value> source;
    Task<Value> Get() const { return source.GetTask(); }
    // Const, because a lambda that is not mutable holds its captured copy as const.
    void Give(Value value) const { source.TrySetResult(std::move(value)); }
};

}  // namespace

// The state belongs to the engine and not to an instance, so the id, configuration and cache are
// shared by all users of this class.
PlayFabPlayerProfile::Shared& PlayFabPlayerProfile::State() { return Engine::Get<Shared>(); }

const std::string& PlayFabPlayerProfile::LocalPlayerPlayFabId() { return State().localPlayerPlayFabId; }

void PlayFabPlayerProfile::OnInitialize() {
    State().configNode = Core::Config().GetConfigNode<PlayFabProfileServiceConfigNode>();
    _cachedPlayFabLoginService = Core::GetService<PlayFab::PlayFabLoginService>();
    // Without the login service nothing is fetched automatically, but the configuration is already
    // loaded and direct calls still work.
    if (!_cachedPlayFabLoginService) return;
    // The handler captures this, so the subscription must not outlive the object.
    _loginSubscription = _cachedPlayFabLoginService->LoginSucceeded().Subscribe(
        [this](const std::shared_ptr<GameBackend::ILoginResult>& result) { GetLocalPlayerProfile(result); });
}

// Applies from the next Renew on; entries already cached keep the expiry they were given.
void PlayFabPlayerProfile::SetCacheExpiry(int minutes) {
    if (State().configNode) State().configNode->CacheExpiry = minutes;
}

void PlayFabPlayerProfile::GetLocalPlayerProfile(const std::shared_ptr<GameBackend::ILoginResult>& loginResult) {
    // Kept in a local because the pointer below aims into it. An empty value or one of another
    // type makes the cast give null, and nothing is stored.
    const std::any login = loginResult ? loginResult->GameBackendLoginResult() : std::any();
    const auto* result = std::any_cast<::PlayFab::LoginResult>(&login);
    if (!result) return;
    State().localPlayerPlayFabId = result->PlayFabId;
    // Only fills the cache. Nobody awaits it, and a failed request is logged inside.
    GetPlayerProfileAsync(result->PlayFabId).Forget();
}

// Counts from now: 5 minutes at 10:00 gives 10:05. Without configuration it is 0, and since a hit
// needs an expiry later than now, such an entry is not reused.
void PlayFabPlayerProfile::Renew(CachedProfile& entry) {
    const int minutes = State().configNode ? State().configNode->CacheExpiry : 0;
    entry.expiry = DateTime::UtcNow().AddMinutes(minutes);
}

// Gives the cached profile while it is fresh, otherwise asks the service. Calls for the same
// player that overlap before the first answer each send their own request.
Task<std::optional<PlayerProfileModel>> PlayFabPlayerProfile::GetPlayerProfileAsync(std::string playFabId) {
    auto& cache = State().profileCache;
    if (const auto cached = cache.find(playFabId); cached != cache.end() && cached->second.expiry > DateTime::UtcNow())
        co_return cached->second.profile;
    const Answer<std::optional<PlayerProfileModel>> answer;
    Client().GetPlayerProfile(
        {.PlayFabId = playFabId, .Constraints = {.ShowDisplayName = true, .ShowAvatarUrl = true}},
        [answer](const PlayerProfileModel& profile) { answer.Give(profile); },
        [answer](const PlayFabError& error) {
            const std::string message = "Error retrieving player profile: " + error.ErrorMessage;
            // Trouble on the service's side is only a warning, other errors are logged as errors.
            // The caller gets none for both.
            IsServiceTrouble(error) ? Log::Warning(message) : Log::Error(message);
            answer.Give(std::nullopt);
        });
    const std::optional<PlayerProfileModel> profile = co_await answer.Get();
    // Only a success is cached. After a failure the next call asks again, and an expired entry
    // stays in the map without being returned.
    if (profile) {
        CachedProfile entry{.profile = *profile};
        Renew(entry);
        State().profileCache[playFabId] = std::move(entry);
    }
    co_return profile;
}

// None means that no profile was obtained; a player with an empty name still gives a value.
Task<std::optional<std::string>> PlayFabPlayerProfile::GetPlayerDisplayName(std::string playfabID) {
    const std::optional<PlayerProfileModel> profile = co_await GetPlayerProfileAsync(std::move(playfabID));
    co_return profile ? std::optional(profile->DisplayName) : std::nullopt;
}

// Returns before the answer arrives, and the caller is not told the outcome; it only shows in the
// log and the cache.
void PlayFabPlayerProfile::SetPlayerDisplayName(const std::string& displayName) {
    Client().UpdateUserTitleDisplayName(
        displayName,
        [displayName](const ::PlayFab::UpdateUserTitleDisplayNameResult& result) {
            Log::Info("SetPlayerDisplayName Success: " + result.DisplayName);
            auto& cache = State().profileCache;
            // Changes an existing entry only. Creating one here would cache a profile that has a
            // name but none of its other fields.
            if (const auto entry = cache.find(State().localPlayerPlayFabId); entry != cache.end()) {
                entry->second.profile.DisplayName = displayName;
                Renew(entry->second);
            }
        },
        [](const PlayFabError& error) {
            Log::InfoFormat("Get player's display name error: {0}", error.GenerateErrorReport());
        });
}

// The first argument is not used; the request carries the address alone.
void PlayFabPlayerProfile::AddOrUpdateContactEmail(const std::string&, const std::string& emailAddress) {
    Client().AddOrUpdateContactEmail(
        emailAddress, [](const ::PlayFab::Empty&) { Log::Info("Account has been updated with a contact email"); },
        [](const PlayFabError& error) {
            Log::InfoFormat("AddOrUpdateContactEmail error: {0}", error.GenerateErrorReport());
        });
}

// The id only picks the cache entry to change; the request itself carries just the URL.
Task<bool> PlayFabPlayerProfile::UpdatePlayerAvatarUrl(std::string playFabId, std::string avatarUrl) {
    const Answer<bool> answer;
    Client().UpdateAvatarUrl(
        avatarUrl, [answer](const ::PlayFab::Empty&) { answer.Give(true); },
        [answer](const PlayFabError& error) {
            Log::Error("Error updating avatar URL: " + error.ErrorMessage);
            answer.Give(false);
        });
    const bool updated = co_await answer.Get();
    // The cache is touched only after the service has accepted the URL, so a refused change leaves
    // the old one visible.
    if (updated) {
        Log::Info("Avatar URL updated successfully.");
        auto& cache = State().profileCache;
        if (const auto entry = cache.find(playFabId); entry != cache.end()) {
            entry->second.profile.AvatarUrl = avatarUrl;
            Renew(entry->second);
        }
    }
    co_return updated;
}

// Gives the master account id from the entity's lineage, or none if the call fails.
Task<std::optional<std::string>> PlayFabPlayerProfile::GetPlayfabIDFromEntityKey(::PlayFab::EntityKey entityKey) {
    const Answer<std::optional<std::string>> answer;
    Client().GetProfile(
        entityKey,
        [answer](const ::PlayFab::EntityLineage& lineage) {
            Log::Info("GetProfile finished with success");
            answer.Give(lineage.MasterPlayerAccountId);
        },
        [answer](const PlayFabError& error) {
            Log::Error("GetProfile finished with error: " + error.ErrorMessage);
            answer.Give(std::nullopt);
        });
    co_return co_await answer.Get();
}

// The text is stored as a JSON string: hi goes out as "hi" with its quotes, and quotes inside it
// are escaped. GetObject undoes this, so change both together.
Task<bool> PlayFabPlayerProfile::SetObject(::PlayFab::EntityKey entityKey, std::string objectName,
                                           std::string dataObject) {
    const Answer<bool> answer;
    Client().SetObjects(
        entityKey, {{.ObjectName = objectName, .DataObject = Json(dataObject).dump()}},
        [answer](const ::PlayFab::Empty&) {
            Log::Info("SetObjects finished with success");
            answer.Give(true);
        },
        [answer](const PlayFabError& error) {
            Log::Error("SetObjects finished with error: " + error.ErrorMessage);
            answer.Give(false);
        });
    co_return co_await answer.Get();
}

// None covers a failed call, a missing name, data that is not JSON and JSON that is not a string.
// Only the first of these is logged as an error.
Task<std::optional<std::string>> PlayFabPlayerProfile::GetObject(::PlayFab::EntityKey entityKey,
                                                                 std::string objectName) {
    const Answer<std::optional<std::string>> answer;
    Client().GetObjects(
        entityKey,
        [answer, objectName](const std::map<std::string, ::PlayFab::ObjectResult>& objects) {
            Log::Info("GetObjects finished with success");
            std::optional<std::string> text;
            if (const auto found = objects.find(objectName); found != objects.end()) {
                try {
                    const Json value = ParseJson(found->second.DataObject);
                    // A stored "hi" gives hi, while a stored 42 or an object leaves the result
                    // empty.
                    if (value.is_string()) text = value.get<std::string>();
                } catch (const std::exception&) {
                }
            }
            answer.Give(text);
        },
        [answer](const PlayFabError& error) {
            Log::Error("GetObjects finished with error: " + error.ErrorMessage);
            answer.Give(std::nullopt);
        });
    co_return co_await answer.Get();
}

// Deletion goes through the same call as SetObject, with the delete mark in place of data.
Task<bool> PlayFabPlayerProfile::DeleteObject(::PlayFab::EntityKey entityKey, std::string objectName) {
    const Answer<bool> answer;
    Client().SetObjects(
        entityKey, {{.ObjectName = objectName, .DeleteObject = true}},
        [answer](const ::PlayFab::Empty&) {
            Log::Info("SetObjects/delete finished with success");
            answer.Give(true);
        },
        [answer](const PlayFabError& error) {
            Log::Error("SetObjects/delete finished with error: " + error.ErrorMessage);
            answer.Give(false);
        });
    co_return co_await answer.Get();
}

}  // namespace Helvanta::PlayFabProfileService
