#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The records that the account service's operations take and give. Only what the game asks for or reads is here.
namespace PlayFab {

// Error codes the game tells apart. The service documents the whole list with its wire.
enum class PlayFabErrorCode : int {
    Success = 0,
    Unknown = 1,
    ConnectionError = 2,
    JsonParseError = 3,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    LinkedAccountAlreadyClaimed = 1012,
    AccountNotLinked = 1014,
    InvalidSessionTicket = 1074,
    ServiceUnavailable = 1123,
    DownstreamServiceUnavailable = 1127,
    InvalidAPIEndpoint = 1131,
    ConcurrentEditError = 1133,
    LinkedIdentifierAlreadyClaimed = 1184,
    APIClientRequestRateLimitExceeded = 1199,
    OverLimit = 1214,
    DataUpdateRateExceeded = 1287,
    APIConcurrentRequestLimitExceeded = 1342,
    InvalidServerAuthCode = 1400,
    CloudScriptNotFound = 1401,
};

// Why an operation failed: the service's answer, or the client's own reason when none came.
struct PlayFabError {
    int HttpCode = 0;
    PlayFabErrorCode Error = PlayFabErrorCode::Unknown;
    std::string ErrorName;
    std::string ErrorMessage;

    // One line with everything known about the failure, for the log.
    std::string GenerateErrorReport() const;
};

// The identity providers, in the service's numbering.
enum class LoginIdentityProvider : int {
    Unknown = 0,
    GooglePlay = 4,
    AndroidDevice = 11,
    GooglePlayGames = 13,
};
std::string_view ToString(LoginIdentityProvider provider);

struct EntityKey {
    std::string Id;
    std::string Type;
};

struct EntityTokenResponse {
    EntityKey Entity;
    std::string EntityToken;
};

// What a login asks to get back about the account.
struct GetPlayerCombinedInfoRequestParams {
    bool GetUserAccountInfo = false;
    bool GetUserData = false;
    std::vector<std::string> UserDataKeys;
    bool GetPlayerProfile = false;
};

struct UserAndroidDeviceInfo {
    std::string AndroidDeviceId;
};

struct UserGooglePlayGamesInfo {
    std::string GooglePlayGamesPlayerId;
};

struct UserAccountInfo {
    std::string PlayFabId;
    // Seconds since 1970, UTC.
    long long Created = 0;
    std::optional<UserAndroidDeviceInfo> AndroidDeviceInfo;
    std::optional<UserGooglePlayGamesInfo> GooglePlayGamesInfo;
};

struct PlayerProfileModel {
    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
};

struct UserDataRecord {
    std::string Value;
};

struct GetPlayerCombinedInfoResultPayload {
    std::optional<UserAccountInfo> AccountInfo;
    std::optional<PlayerProfileModel> PlayerProfile;
    std::map<std::string, UserDataRecord> UserData;
};

// Who a call speaks for. The client keeps one for the player; a caller may log in with a context of its own, which
// leaves the player's as it is.
struct PlayFabAuthenticationContext {
    std::string PlayFabId;
    std::string ClientSessionTicket;
    std::optional<EntityKey> Entity;

    bool IsClientLoggedIn() const { return !ClientSessionTicket.empty(); }
};

struct LoginResult {
    std::string PlayFabId;
    bool NewlyCreated = false;
    std::optional<EntityTokenResponse> EntityToken;
    std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
};

struct LoginWithAndroidDeviceIDRequest {
    PlayFabAuthenticationContext* AuthenticationContext = nullptr;
    std::string AndroidDeviceId;
    std::string AndroidDevice;
    bool CreateAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithGooglePlayGamesServicesRequest {
    PlayFabAuthenticationContext* AuthenticationContext = nullptr;
    std::string ServerAuthCode;
    bool CreateAccount = false;
    std::string TitleId;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithGoogleAccountRequest {
    PlayFabAuthenticationContext* AuthenticationContext = nullptr;
    std::string ServerAuthCode;
    bool CreateAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LinkAndroidDeviceIDRequest {
    std::string AndroidDeviceId;
    bool ForceLink = false;
};

struct UnlinkAndroidDeviceIDRequest {
    std::string AndroidDeviceId;
};

// Both Google links take the same fields.
struct LinkWithServerAuthCodeRequest {
    std::string ServerAuthCode;
    bool ForceLink = false;
};

struct ProfileConstraints {
    bool ShowDisplayName = false;
    bool ShowAvatarUrl = false;
};

struct GetPlayerProfileRequest {
    std::string PlayFabId;
    ProfileConstraints Constraints;
};

struct UpdateUserTitleDisplayNameResult {
    std::string DisplayName;
};

struct ExecuteFunctionRequest {
    // The caller's entity; the login's own when unset.
    std::optional<EntityKey> Entity;
    std::string FunctionName;
    // A JSON text.
    std::string FunctionParameter;
};

struct ExecuteFunctionResult {
    std::string FunctionName;
    // The function's answer as JSON text; empty when it gave none.
    std::string FunctionResult;
};

struct UpdateUserDataRequest {
    std::map<std::string, std::string> Data;
    std::vector<std::string> KeysToRemove;
};

struct SetObject {
    std::string ObjectName;
    // A JSON text; unset when the object is to be deleted.
    std::optional<std::string> DataObject;
    bool DeleteObject = false;
};

// One entity file, as a listing gives it: the address to read it from is good for a few minutes.
struct FileMetadata {
    std::string FileName;
    std::string DownloadUrl;
    std::int64_t Size = 0;
};

struct UploadDetail {
    std::string FileName;
    std::string UploadUrl;
};

struct ObjectResult {
    std::string ObjectName;
    // The object's value as JSON text.
    std::string DataObject;
};

struct EntityLineage {
    std::string MasterPlayerAccountId;
};

struct StatisticUpdate {
    std::string StatisticName;
    int Value = 0;
};

struct PlayerProfileEntry {
    std::string AvatarUrl;
    std::string DisplayName;
};

// One row of a board; positions count from 0.
struct PlayerLeaderboardEntry {
    std::string DisplayName;
    std::string PlayFabId;
    int Position = 0;
    int StatValue = 0;
    std::optional<PlayerProfileEntry> Profile;
};

struct GetLeaderboardRequest {
    std::string StatisticName;
    int StartPosition = 0;
    int MaxResultsCount = 10;
    std::map<std::string, std::string> CustomTags;
    std::optional<int> Version;
};

struct GetLeaderboardAroundPlayerRequest {
    std::string PlayFabId;
    std::string StatisticName;
    int MaxResultsCount = 10;
    std::map<std::string, std::string> CustomTags;
    std::optional<int> Version;
};

struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    // Everyone on the board, of whom these rows are a part.
    int PlayerCount = 0;
};

// One row of a character board; positions count from 0.
struct CharacterLeaderboardEntry {
    std::string CharacterId;
    std::string CharacterName;
    std::string CharacterType;
    std::string DisplayName;
    std::string PlayFabId;
    int Position = 0;
    int StatValue = 0;
};

struct GetCharacterLeaderboardResult {
    std::vector<CharacterLeaderboardEntry> Leaderboard;
};

struct CharacterResult {
    std::string CharacterId;
    std::string CharacterName;
    std::string CharacterType;
};

struct GrantCharacterToUserRequest {
    std::string CatalogVersion;
    std::string CharacterName;
    std::string ItemId;
    std::map<std::string, std::string> CustomTags;
};

struct UserTitleInfo {
    // Seconds since 1970, UTC; none when the service gave none.
    std::optional<long long> FirstLogin;
    std::string DisplayName;
};

struct GetAccountInfoResult {
    std::string PlayFabId;
    std::optional<UserTitleInfo> TitleInfo;
};

}  // namespace PlayFab
