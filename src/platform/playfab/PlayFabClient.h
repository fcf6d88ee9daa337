#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "platform/playfab/PlayFabModels.h"

// The client of the game's account service: logins, links, profile, player data, entity objects and cloud functions,
// each a POST of JSON to "<service>/playfab/<Operation>". It keeps the player's login, whose ticket goes with every
// call but the logins. Exactly one of the two callbacks of a call runs, on the main thread and on a later frame; when
// the game runs offline that is the error callback, at once on the next frame. The game's client is
// Engine::Get<PlayFab::PlayFabClient>().
namespace PlayFab {

struct Empty {};

class PlayFabClient : public Object {
public:
    template <class Result>
    using ResultCallback = std::function<void(const Result&)>;
    using ErrorCallback = std::function<void(const PlayFabError&)>;

    struct Settings {
        std::string TitleId;
        double TimeoutSeconds = 10;
    };
    Settings settings;
    // Whether the time the game spends in focus is reported; the account service does not use it yet.
    bool CollectFocusTime = true;

    const PlayFabAuthenticationContext& PlayerContext() const { return _player; }
    bool IsClientLoggedIn() const { return _player.IsClientLoggedIn(); }

    // A login fills the request's context, or the player's when it has none.
    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request, ResultCallback<LoginResult> onResult,
                                  ErrorCallback onError);
    void LoginWithGooglePlayGamesServices(const LoginWithGooglePlayGamesServicesRequest& request,
                                          ResultCallback<LoginResult> onResult, ErrorCallback onError);
    void LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& request, ResultCallback<LoginResult> onResult,
                                ErrorCallback onError);

    void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request, ResultCallback<Empty> onResult,
                             ErrorCallback onError);
    void UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request, ResultCallback<Empty> onResult,
                               ErrorCallback onError);
    void LinkGooglePlayGamesServicesAccount(const LinkWithServerAuthCodeRequest& request,
                                            ResultCallback<Empty> onResult, ErrorCallback onError);
    void UnlinkGooglePlayGamesServicesAccount(ResultCallback<Empty> onResult, ErrorCallback onError);
    void LinkGoogleAccount(const LinkWithServerAuthCodeRequest& request, ResultCallback<Empty> onResult,
                           ErrorCallback onError);
    void UnlinkGoogleAccount(ResultCallback<Empty> onResult, ErrorCallback onError);

    void GetPlayerProfile(const GetPlayerProfileRequest& request, ResultCallback<PlayerProfileModel> onResult,
                          ErrorCallback onError);
    void UpdateUserTitleDisplayName(const std::string& displayName,
                                    ResultCallback<UpdateUserTitleDisplayNameResult> onResult, ErrorCallback onError);
    void UpdateAvatarUrl(const std::string& imageUrl, ResultCallback<Empty> onResult, ErrorCallback onError);
    void AddOrUpdateContactEmail(const std::string& emailAddress, ResultCallback<Empty> onResult,
                                 ErrorCallback onError);
    void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<Empty> onResult, ErrorCallback onError);
    void ExecuteFunction(const ExecuteFunctionRequest& request, ResultCallback<ExecuteFunctionResult> onResult,
                         ErrorCallback onError);

    // Statistics and boards.
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                const std::map<std::string, std::string>& customTags, ResultCallback<Empty> onResult,
                                ErrorCallback onError);
    void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onResult,
                        ErrorCallback onError);
    void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    ResultCallback<GetLeaderboardResult> onResult, ErrorCallback onError);
    // Character boards: each character of a player has statistics of its own.
    void GetCharacterLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                                 ResultCallback<GetCharacterLeaderboardResult> onResult, ErrorCallback onError);
    void GetLeaderboardAroundCharacter(const std::string& characterId, const std::string& statisticName,
                                       int maxResultsCount, ResultCallback<GetCharacterLeaderboardResult> onResult,
                                       ErrorCallback onError);
    // The rows of the player's own characters.
    void GetLeaderboardForUserCharacters(const std::string& statisticName,
                                         ResultCallback<GetCharacterLeaderboardResult> onResult, ErrorCallback onError);
    void UpdateCharacterStatistics(const std::string& characterId, const std::map<std::string, int>& statistics,
                                   const std::map<std::string, std::string>& customTags, ResultCallback<Empty> onResult,
                                   ErrorCallback onError);
    void GetAllUsersCharacters(const std::string& playFabId, ResultCallback<std::vector<CharacterResult>> onResult,
                               ErrorCallback onError);
    // Answers the new character's id.
    void GrantCharacterToUser(const GrantCharacterToUserRequest& request, ResultCallback<std::string> onResult,
                              ErrorCallback onError);
    void GetAccountInfo(ResultCallback<GetAccountInfoResult> onResult, ErrorCallback onError);
    // The player's own data under those keys (none: all).
    void GetUserData(const std::vector<std::string>& keys,
                     ResultCallback<std::map<std::string, UserDataRecord>> onResult, ErrorCallback onError);

    // Entity calls: the entity is the player's own, as its login gave it.
    void GetProfile(const EntityKey& entity, ResultCallback<EntityLineage> onResult, ErrorCallback onError);
    void SetObjects(const EntityKey& entity, const std::vector<SetObject>& objects, ResultCallback<Empty> onResult,
                    ErrorCallback onError);
    void GetObjects(const EntityKey& entity, ResultCallback<std::map<std::string, ObjectResult>> onResult,
                    ErrorCallback onError);
    // Entity files: a file is replaced by initiating its upload, putting its bytes to the address given, and
    // finalizing it.
    void GetFiles(const EntityKey& entity, ResultCallback<std::map<std::string, FileMetadata>> onResult,
                  ErrorCallback onError);
    void InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                             ResultCallback<std::vector<UploadDetail>> onResult, ErrorCallback onError);
    void FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                             ResultCallback<Empty> onResult, ErrorCallback onError);
    void AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                          ResultCallback<Empty> onResult, ErrorCallback onError);
    void DeleteFiles(const EntityKey& entity, const std::vector<std::string>& fileNames, ResultCallback<Empty> onResult,
                     ErrorCallback onError);
    // Plain transfers to and from the addresses of the file calls, which lead to the service only. The callback gets
    // whether it went through, and the body or the failure's text.
    void SimpleGetCall(const std::string& url, std::function<void(bool, std::string)> callback);
    void SimplePutCall(const std::string& url, std::string bytes, std::function<void(bool, std::string)> callback);

private:
    using JsonCallback = std::function<void(const Json&)>;

    // Each login asks whether to make an account and what to tell of it; the answer fills the request's context.
    template <class Request>
    void Login(std::string operation, Json body, const Request& request, ResultCallback<LoginResult> onResult,
               ErrorCallback onError);
    void Login(std::string operation, Json body, PlayFabAuthenticationContext* context,
               ResultCallback<LoginResult> onResult, ErrorCallback onError);
    // With the player's ticket.
    void Call(std::string operation, Json body, JsonCallback onResult, ErrorCallback onError);
    void CallEmpty(std::string operation, Json body, ResultCallback<Empty> onResult, ErrorCallback onError);
    Task<> Transfer(std::string method, std::string url, std::string bytes,
                    std::function<void(bool, std::string)> callback);
    Task<> Exchange(std::string operation, std::string body, std::string ticket, JsonCallback onResult,
                    ErrorCallback onError);

    PlayFabAuthenticationContext _player;
};

}  // namespace PlayFab
