/*
 * Turns typed requests into JSON posts to the game's service and its answers back into typed
 * results. Most operations build a body and go through Call or CallEmpty, which add the player's
 * session ticket; the logins go through Login, which sends none and stores the one it gets. Both
 * paths meet in Exchange, which sends the request and sorts the outcome into onResult or onError.
 * A login must therefore have succeeded before calls carry a ticket. File contents take a path of
 * their own, Transfer, without ticket or JSON.
 */
#include "platform/playfab/PlayFabClient.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"

namespace PlayFab {
namespace {

// Where the ticket travels. It is never written to the log.
constexpr std::string_view TicketHeader = "X-Session-Ticket";

// For failures that the client finds itself. The name stays empty, and an HTTP code of 0 means
// that no status belongs to it; GenerateErrorReport leaves both out.
PlayFabError ClientError(PlayFabErrorCode code, std::string message, int httpCode = 0) {
    return {.HttpCode = httpCode, .Error = code, .ErrorName = {}, .ErrorMessage = std::move(message)};
}

// Reads leniently: a member that is missing or not a string gives an empty string instead of the
// exception that get would throw. A caller cannot tell these cases from a text that is really
// empty.
std::string Text(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// True only for a JSON true; a missing member, a 1 or the text "true" all count as false.
bool Flag(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// Returns only objects, so the result can be searched further without another check. The pointer
// leads into `object` and is good only as long as that document lives and is not changed.
const Json* Member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_object() ? &*found : nullptr;
}

Json ToJson(const GetPlayerCombinedInfoRequestParams& parameters) {
    Json json = {{"GetUserAccountInfo", parameters.GetUserAccountInfo},
                 {"GetUserData", parameters.GetUserData},
                 {"GetPlayerProfile", parameters.GetPlayerProfile}};
    // Left out when no keys are named, so the service sees no filter rather than an empty one.
    if (!parameters.UserDataKeys.empty()) json["UserDataKeys"] = parameters.UserDataKeys;
    return json;
}

EntityKey ReadEntity(const Json& json) { return {.Id = Text(json, "Id"), .Type = Text(json, "Type")}; }

Json ToJson(const EntityKey& entity) { return {{"Id", entity.Id}, {"Type", entity.Type}}; }

PlayerProfileModel ReadProfile(const Json& json) {
    return {.PlayerId = Text(json, "PlayerId"),
            .DisplayName = Text(json, "DisplayName"),
            .AvatarUrl = Text(json, "AvatarUrl")};
}

// Every part of the answer is optional here, and a missing one leaves its field empty. The session
// ticket is not read: Login takes it from the same JSON and refuses an answer without one.
LoginResult ReadLogin(const Json& json) {
    LoginResult result{.PlayFabId = Text(json, "PlayFabId"), .NewlyCreated = Flag(json, "NewlyCreated")};
    if (const Json* token = Member(json, "EntityToken")) {
        const Json* entity = Member(*token, "Entity");
        // A token without an entity still fills the optional, with an EntityKey of two empty
        // strings. Login then stores that key in the context.
        result.EntityToken = EntityTokenResponse{.Entity = entity ? ReadEntity(*entity) : EntityKey{},
                                                 .EntityToken = Text(*token, "EntityToken")};
    }
    if (const Json* payload = Member(json, "InfoResultPayload")) {
        // Set as soon as the payload is there, even if it holds nothing known, so a caller can
        // tell an empty payload from none.
        GetPlayerCombinedInfoResultPayload& info = result.InfoResultPayload.emplace();
        if (const Json* account = Member(*payload, "AccountInfo")) {
            UserAccountInfo& accountInfo = info.AccountInfo.emplace();
            accountInfo.PlayFabId = Text(*account, "PlayFabId");
            // Any kind of number is taken, and a fraction is cut off: 12.7 becomes 12. Otherwise
            // the field keeps its default.
            if (const auto created = account->find("Created"); created != account->end() && created->is_number())
                accountInfo.Created = created->get<long long>();
            // The device and the games account below are filled only when the answer has an object
            // for them, so an empty optional means that the answer showed no such link.
            if (const Json* device = Member(*account, "AndroidDeviceInfo"))
                accountInfo.AndroidDeviceInfo = UserAndroidDeviceInfo{Text(*device, "AndroidDeviceId")};
            if (const Json* games = Member(*account, "GooglePlayGamesInfo"))
                accountInfo.GooglePlayGamesInfo = UserGooglePlayGamesInfo{Text(*games, "GooglePlayGamesPlayerId")};
        }
        if (const Json* profile = Member(*payload, "PlayerProfile")) info.PlayerProfile = ReadProfile(*profile);
        if (const Json* data = Member(*payload, "UserData")) {
            // A record that is no object is skipped. One whose "Value" is missing or not a string
            // is kept with an empty value.
            for (const auto& [key, record] : data->items())
                if (record.is_object()) info.UserData[key] = UserDataRecord{Text(record, "Value")};
        }
    }
    return result;
}

// Takes whole numbers only: 3 gives 3, while 3.0, "3" and a missing member give 0. A 0 may
// therefore mean that the service sent nothing usable.
int Number(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : 0;
}

// Rows keep the order of the answer, and the position comes from each row, not from its index.
// Without a "Leaderboard" array the result is an empty board, not an error.
GetLeaderboardResult ReadBoard(const Json& json) {
    GetLeaderboardResult result{.Leaderboard = {}, .PlayerCount = Number(json, "PlayerCount")};
    if (const auto rows = json.find("Leaderboard"); rows != json.end() && rows->is_array()) {
        for (const Json& row : *rows) {
            if (!row.is_object()) continue;
            // The reference is into the vector, so it may be used only until the next row is
            // added.
            PlayerLeaderboardEntry& entry =
                result.Leaderboard.emplace_back(PlayerLeaderboardEntry{.DisplayName = Text(row, "DisplayName"),
                                                                       .PlayFabId = Text(row, "PlayFabId"),
                                                                       .Position = Number(row, "Position"),
                                                                       .StatValue = Number(row, "StatValue"),
                                                                       .Profile = std::nullopt});
            // The row is added without a profile first and gets one only if the answer has it. The
            // display name of the row and that of the profile are read apart and may differ.
            if (const Json* profile = Member(row, "Profile"))
                entry.Profile = PlayerProfileEntry{Text(*profile, "AvatarUrl"), Text(*profile, "DisplayName")};
        }
    }
    return result;
}

// The counterpart of ReadBoard for characters. It reads no player count and no profiles, but the
// character's id, name and type.
GetCharacterLeaderboardResult ReadCharacterBoard(const Json& json) {
    GetCharacterLeaderboardResult result;
    if (const auto rows = json.find("Leaderboard"); rows != json.end() && rows->is_array()) {
        for (const Json& row : *rows) {
            if (!row.is_object()) continue;
            result.Leaderboard.push_back({.CharacterId = Text(row, "CharacterId"),
                                          .CharacterName = Text(row, "CharacterName"),
                                          .CharacterType = Text(row, "CharacterType"),
                                          .DisplayName = Text(row, "DisplayName"),
                                          .PlayFabId = Text(row, "PlayFabId"),
                                          .Position = Number(row, "Position"),
                                          .StatValue = Number(row, "StatValue")});
        }
    }
    return result;
}

// Adds what the two player boards share to a body that is already an object. The avatar and
// display name are asked for each time, since ReadBoard reads them from each row's profile. Tags
// and version are left out when not given, so that no empty value is sent in their place.
void PutBoardOptions(Json& body, const std::map<std::string, std::string>& customTags, std::optional<int> version) {
    body["ProfileConstraints"] = {{"ShowAvatarUrl", true}, {"ShowDisplayName", true}};
    if (!customTags.empty()) body["CustomTags"] = customTags;
    if (version) body["Version"] = *version;
}

// The service's failure: {"error": code, "errorName": "...", "message": "..."}, whatever the status.
PlayFabError ReadError(const HttpResponse& response) {
    // No answer, or one cut short or late.
    if (response.status == 0 || response.failure != HttpResponse::Failure::None)
        return ClientError(PlayFabErrorCode::ConnectionError,
                           response.error.empty() ? "The service did not answer." : response.error);
    try {
        const Json json = ParseJson(response.body);
        const auto code = json.find("error");
        // The throw leads to the handler below, so a body that parses but is not the service's
        // error takes the same way as one that does not parse. The lookup may come before the
        // is_object check, because find on a value that is no object gives end().
        if (!json.is_object() || code == json.end() || !code->is_number_integer()) throw std::invalid_argument("");
        // The number is cast without a look at the known codes. One that the enum does not name
        // keeps its value and still shows in the error report.
        return {.HttpCode = response.status,
                .Error = static_cast<PlayFabErrorCode>(code->get<int>()),
                .ErrorName = Text(json, "errorName"),
                .ErrorMessage = Text(json, "message")};
    } catch (const std::exception&) {
        // For example, an HTML page sent with status 502 becomes Unknown with the message "The
        // service answered 502.", and the status is kept in HttpCode.
        return ClientError(PlayFabErrorCode::Unknown, fmt::format("The service answered {}.", response.status),
                           response.status);
    }
}

}  // namespace

// With message "Denied", code 7, name "NotAllowed" and status 403 this gives "Denied (7
// NotAllowed, HTTP 403)". Without name and status only "Denied (7)" remains.
std::string PlayFabError::GenerateErrorReport() const {
    std::string report = fmt::format("{} ({}", ErrorMessage, static_cast<int>(Error));
    if (!ErrorName.empty()) report += ' ' + ErrorName;
    if (HttpCode != 0) report += fmt::format(", HTTP {}", HttpCode);
    return report + ')';
}

std::string_view ToString(LoginIdentityProvider provider) {
    // There is no default case, so a compiler can warn about an enumerator that is added but not
    // handled. Values outside the enum also end at "Unknown".
    switch (provider) {
        case LoginIdentityProvider::GooglePlay: return "GooglePlay";
        case LoginIdentityProvider::AndroidDevice: return "AndroidDevice";
        case LoginIdentityProvider::GooglePlayGames: return "GooglePlayGames";
        case LoginIdentityProvider::Unknown: break;
    }
    return "Unknown";
}

void PlayFabClient::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                             ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    // Only the fields of this kind of login are named here. The request goes along so that the
    // Login template can add the ones that all logins share.
    Login("LoginWithAndroidDeviceID",
          {{"AndroidDeviceId", request.AndroidDeviceId}, {"AndroidDevice", request.AndroidDevice}}, request,
          std::move(onResult), std::move(onError));
}

void PlayFabClient::LoginWithGooglePlayGamesServices(const LoginWithGooglePlayGamesServicesRequest& request,
                                                     ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    // The title id is put into the body here, so Login keeps it and does not fill in the one from
    // the settings.
    Login("LoginWithGooglePlayGamesServices",
          {{"ServerAuthCode", request.ServerAuthCode}, {"TitleId", request.TitleId}}, request, std::move(onResult),
          std::move(onError));
}

void PlayFabClient::LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& request,
                                           ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    Login("LoginWithGoogleAccount", {{"ServerAuthCode", request.ServerAuthCode}}, request, std::move(onResult),
          std::move(onError));
}

void PlayFabClient::LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request, ResultCallback<Empty> onResult,
                                        ErrorCallback onError) {
    // As with every call through CallEmpty, the session ticket tells the service whose account is
    // meant; the body names only the device.
    CallEmpty("LinkAndroidDeviceID", {{"AndroidDeviceId", request.AndroidDeviceId}, {"ForceLink", request.ForceLink}},
              std::move(onResult), std::move(onError));
}

void PlayFabClient::UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request, ResultCallback<Empty> onResult,
                                          ErrorCallback onError) {
    CallEmpty("UnlinkAndroidDeviceID", {{"AndroidDeviceId", request.AndroidDeviceId}}, std::move(onResult),
              std::move(onError));
}

void PlayFabClient::LinkGooglePlayGamesServicesAccount(const LinkWithServerAuthCodeRequest& request,
                                                       ResultCallback<Empty> onResult, ErrorCallback onError) {
    CallEmpty("LinkGooglePlayGamesServicesAccount",
              {{"ServerAuthCode", request.ServerAuthCode}, {"ForceLink", request.ForceLink}}, std::move(onResult),
              std::move(onError));
}

void PlayFabClient::UnlinkGooglePlayGamesServicesAccount(ResultCallback<Empty> onResult, ErrorCallback onError) {
    // An explicit empty object: a default Json would be sent as "null" instead of "{}".
    CallEmpty("UnlinkGooglePlayGamesServicesAccount", Json::object(), std::move(onResult), std::move(onError));
}

void PlayFabClient::LinkGoogleAccount(const LinkWithServerAuthCodeRequest& request, ResultCallback<Empty> onResult,
                                      ErrorCallback onError) {
    CallEmpty("LinkGoogleAccount", {{"ServerAuthCode", request.ServerAuthCode}, {"ForceLink", request.ForceLink}},
              std::move(onResult), std::move(onError));
}

void PlayFabClient::UnlinkGoogleAccount(ResultCallback<Empty> onResult, ErrorCallback onError) {
    CallEmpty("UnlinkGoogleAccount", Json::object(), std::move(onResult), std::move(onError));
}

void PlayFabClient::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                     ResultCallback<PlayerProfileModel> onResult, ErrorCallback onError) {
    Json body = {{"PlayFabId", request.PlayFabId},
                 {"ProfileConstraints",
                  {{"ShowDisplayName", request.Constraints.ShowDisplayName},
                   {"ShowAvatarUrl", request.Constraints.ShowAvatarUrl}}}};
    Call(
        "GetPlayerProfile", std::move(body),
        [onResult = std::move(onResult)](const Json& json) {
            const Json* profile = Member(json, "PlayerProfile");
            // An answer without a profile is still a success and gives a profile with empty
            // fields.
            onResult(profile ? ReadProfile(*profile) : PlayerProfileModel{});
        },
        std::move(onError));
}

void PlayFabClient::UpdateUserTitleDisplayName(const std::string& displayName,
                                               ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                               ErrorCallback onError) {
    // The caller gets the name as the service reports it, which need not be the one that was sent.
    Call(
        "UpdateUserTitleDisplayName", {{"DisplayName", displayName}},
        [onResult = std::move(onResult)](const Json& json) { onResult({Text(json, "DisplayName")}); },
        std::move(onError));
}

void PlayFabClient::UpdateAvatarUrl(const std::string& imageUrl, ResultCallback<Empty> onResult,
                                    ErrorCallback onError) {
    CallEmpty("UpdateAvatarUrl", {{"ImageUrl", imageUrl}}, std::move(onResult), std::move(onError));
}

void PlayFabClient::AddOrUpdateContactEmail(const std::string& emailAddress, ResultCallback<Empty> onResult,
                                            ErrorCallback onError) {
    CallEmpty("AddOrUpdateContactEmail", {{"EmailAddress", emailAddress}}, std::move(onResult), std::move(onError));
}

void PlayFabClient::UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<Empty> onResult,
                                   ErrorCallback onError) {
    // Starts as an object so that an update without data sends "{}" and not null. The keys to
    // remove go in the same request, and their list is sent even when it is empty.
    Json data = Json::object();
    for (const auto& [key, value] : request.Data) data[key] = value;
    CallEmpty("UpdateUserData", {{"Data", std::move(data)}, {"KeysToRemove", request.KeysToRemove}},
              std::move(onResult), std::move(onError));
}

void PlayFabClient::ExecuteFunction(const ExecuteFunctionRequest& request,
                                    ResultCallback<ExecuteFunctionResult> onResult, ErrorCallback onError) {
    // The parameter comes in as JSON text and is parsed, so it is embedded as a value and not as a
    // quoted string. Empty text sends null. Malformed text throws to the caller at once: nothing
    // is sent and neither callback runs.
    Json parameter;
    try {
        parameter = request.FunctionParameter.empty() ? Json() : ParseJson(request.FunctionParameter);
    } catch (const std::exception&) {
        throw std::invalid_argument("The parameter of a cloud function must be JSON.");
    }
    Json body = {{"FunctionName", request.FunctionName},
                 {"FunctionParameter", std::move(parameter)},
                 {"GeneratePlayStreamEvent", false}};
    // The entity of the request goes before that of the signed-in player. If neither is set, the
    // body has no "Entity" at all.
    if (const std::optional<EntityKey>& entity = request.Entity ? request.Entity : _player.Entity)
        body["Entity"] = ToJson(*entity);
    Call(
        "ExecuteFunction", std::move(body),
        [onResult = std::move(onResult)](const Json& json) {
            // The result goes out as JSON text: a number 5 arrives as 5, and a string arrives with
            // its quotes. A null or missing result becomes empty text, so the caller has to check
            // for that before parsing.
            const auto result = json.find("FunctionResult");
            onResult({.FunctionName = Text(json, "FunctionName"),
                      .FunctionResult = result == json.end() || result->is_null() ? "" : result->dump()});
        },
        std::move(onError));
}

void PlayFabClient::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                           const std::map<std::string, std::string>& customTags,
                                           ResultCallback<Empty> onResult, ErrorCallback onError) {
    // A list of name and value pairs, which keeps the order given and lets a name occur more than
    // once. UpdateCharacterStatistics sends a map instead.
    Json list = Json::array();
    for (const StatisticUpdate& update : statistics)
        list.push_back({{"StatisticName", update.StatisticName}, {"Value", update.Value}});
    Json body = {{"Statistics", std::move(list)}};
    if (!customTags.empty()) body["CustomTags"] = customTags;
    CallEmpty("UpdatePlayerStatistics", std::move(body), std::move(onResult), std::move(onError));
}

void PlayFabClient::GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onResult,
                                   ErrorCallback onError) {
    Json body = {{"StatisticName", request.StatisticName},
                 {"StartPosition", request.StartPosition},
                 {"MaxResultsCount", request.MaxResultsCount}};
    // Must follow the building of the body, since it adds members to it.
    PutBoardOptions(body, request.CustomTags, request.Version);
    Call(
        "GetLeaderboard", std::move(body),
        [onResult = std::move(onResult)](const Json& json) { onResult(ReadBoard(json)); }, std::move(onError));
}

void PlayFabClient::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                               ResultCallback<GetLeaderboardResult> onResult, ErrorCallback onError) {
    Json body = {{"StatisticName", request.StatisticName}, {"MaxResultsCount", request.MaxResultsCount}};
    // Left out when empty, so the request names no player rather than one with an empty id.
    if (!request.PlayFabId.empty()) body["PlayFabId"] = request.PlayFabId;
    PutBoardOptions(body, request.CustomTags, request.Version);
    Call(
        "GetLeaderboardAroundPlayer", std::move(body),
        [onResult = std::move(onResult)](const Json& json) { onResult(ReadBoard(json)); }, std::move(onError));
}

void PlayFabClient::GetCharacterLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                                            ResultCallback<GetCharacterLeaderboardResult> onResult,
                                            ErrorCallback onError) {
    // Unlike the player boards, the character boards are asked for without profile constraints,
    // tags or a version, and ReadCharacterBoard expects none of these back.
    Call(
        "GetCharacterLeaderboard",
        {{"StatisticName", statisticName}, {"StartPosition", startPosition}, {"MaxResultsCount", maxResultsCount}},
        [onResult = std::move(onResult)](const Json& json) { onResult(ReadCharacterBoard(json)); }, std::move(onError));
}

void PlayFabClient::GetLeaderboardAroundCharacter(const std::string& characterId, const std::string& statisticName,
                                                  int maxResultsCount,
                                                  ResultCallback<GetCharacterLeaderboardResult> onResult,
                                                  ErrorCallback onError) {
    Call(
        "GetLeaderboardAroundCharacter",
        {{"CharacterId", characterId}, {"StatisticName", statisticName}, {"MaxResultsCount", maxResultsCount}},
        [onResult = std::move(onResult)](const Json& json) { onResult(ReadCharacterBoard(json)); }, std::move(onError));
}

void PlayFabClient::GetLeaderboardForUserCharacters(const std::string& statisticName,
                                                    ResultCallback<GetCharacterLeaderboardResult> onResult,
                                                    ErrorCallback onError) {
    // Takes neither a start nor a maximum; how many rows come back is up to the service.
    Call(
        "GetLeaderboardForUserCharacters", {{"StatisticName", statisticName}},
        [onResult = std::move(onResult)](const Json& json) { onResult(ReadCharacterBoard(json)); }, std::move(onError));
}

void PlayFabClient::UpdateCharacterStatistics(const std::string& characterId,
                                              const std::map<std::string, int>& statistics,
                                              const std::map<std::string, std::string>& customTags,
                                              ResultCallback<Empty> onResult, ErrorCallback onError) {
    // The map becomes one JSON object with a member for each statistic, such as {"kills": 3}, so
    // each name occurs once.
    Json body = {{"CharacterId", characterId}, {"CharacterStatistics", statistics}};
    if (!customTags.empty()) body["CustomTags"] = customTags;
    CallEmpty("UpdateCharacterStatistics", std::move(body), std::move(onResult), std::move(onError));
}

void PlayFabClient::GetAllUsersCharacters(const std::string& playFabId,
                                          ResultCallback<std::vector<CharacterResult>> onResult,
                                          ErrorCallback onError) {
    // Made an object from the start, so that the body is "{}" when no player is named.
    Json body = Json::object();
    if (!playFabId.empty()) body["PlayFabId"] = playFabId;
    Call(
        "GetAllUsersCharacters", std::move(body),
        [onResult = std::move(onResult)](const Json& json) {
            std::vector<CharacterResult> characters;
            // A missing list gives an empty vector through onResult, not an error. Entries that
            // are no objects are skipped, so the result can be shorter than the list.
            if (const auto list = json.find("Characters"); list != json.end() && list->is_array()) {
                for (const Json& character : *list)
                    if (character.is_object())
                        characters.push_back({.CharacterId = Text(character, "CharacterId"),
                                              .CharacterName = Text(character, "CharacterName"),
                                              .CharacterType = Text(character, "CharacterType")});
            }
            onResult(characters);
        },
        std::move(onError));
}

void PlayFabClient::GrantCharacterToUser(const GrantCharacterToUserRequest& request,
                                         ResultCallback<std::string> onResult, ErrorCallback onError) {
    Json body = {{"CharacterName", request.CharacterName}, {"ItemId", request.ItemId}};
    // The catalogue version and the tags are sent only when set, while the name and the item go
    // out even if they are empty.
    if (!request.CatalogVersion.empty()) body["CatalogVersion"] = request.CatalogVersion;
    if (!request.CustomTags.empty()) body["CustomTags"] = request.CustomTags;
    // The result is the id of the new character. It is empty if the answer carries none, and that
    // still arrives through onResult.
    Call(
        "GrantCharacterToUser", std::move(body),
        [onResult = std::move(onResult)](const Json& json) { onResult(Text(json, "CharacterId")); },
        std::move(onError));
}

void PlayFabClient::GetAccountInfo(ResultCallback<GetAccountInfoResult> onResult, ErrorCallback onError) {
    Call(
        "GetAccountInfo", Json::object(),
        [onResult = std::move(onResult)](const Json& json) {
            // Filled step by step: without "AccountInfo" the result stays at its defaults, and
            // without "TitleInfo" that optional stays empty, so a caller must check it before
            // reading the display name or the first login.
            GetAccountInfoResult result;
            if (const Json* account = Member(json, "AccountInfo")) {
                result.PlayFabId = Text(*account, "PlayFabId");
                if (const Json* title = Member(*account, "TitleInfo")) {
                    UserTitleInfo& info = result.TitleInfo.emplace();
                    info.DisplayName = Text(*title, "DisplayName");
                    // Read like "Created" in ReadLogin: any number is taken, and anything else
                    // leaves the default.
                    if (const auto first = title->find("FirstLogin"); first != title->end() && first->is_number())
                        info.FirstLogin = first->get<long long>();
                }
            }
            onResult(result);
        },
        std::move(onError));
}

void PlayFabClient::GetUserData(const std::vector<std::string>& keys,
                                ResultCallback<std::map<std::string, UserDataRecord>> onResult, ErrorCallback onError) {
    // The keys are sent as an array even when there are none. The answer holds them under "Data",
    // in the same form as the "UserData" that ReadLogin reads.
    Call(
        "GetUserData", {{"Keys", keys}},
        [onResult = std::move(onResult)](const Json& json) {
            std::map<std::string, UserDataRecord> data;
            if (const Json* records = Member(json, "Data")) {
                for (const auto& [key, record] : records->items())
                    if (record.is_object()) data[key] = UserDataRecord{Text(record, "Value")};
            }
            onResult(data);
        },
        std::move(onError));
}

void PlayFabClient::GetProfile(const EntityKey& entity, ResultCallback<EntityLineage> onResult, ErrorCallback onError) {
    Call(
        "GetProfile", {{"Entity", ToJson(entity)}},
        [onResult = std::move(onResult)](const Json& json) {
            // The id lies two levels down, in Profile and then Lineage. If either is missing the
            // caller gets an empty id through onResult, so it has to check for that.
            const Json* profile = Member(json, "Profile");
            const Json* lineage = profile ? Member(*profile, "Lineage") : nullptr;
            onResult({lineage ? Text(*lineage, "MasterPlayerAccountId") : ""});
        },
        std::move(onError));
}

// Each object carries its new content, its deletion, or just its name, as the caller set it. All
// of them go out in a single request after the loop.
void PlayFabClient::SetObjects(const EntityKey& entity, const std::vector<SetObject>& objects,
                               ResultCallback<Empty> onResult, ErrorCallback onError) {
    Json list = Json::array();
    for (const SetObject& object : objects) {
        Json item = {{"ObjectName", object.ObjectName}};
        if (object.DeleteObject) item["DeleteObject"] = true;
        // The content is JSON text and is parsed so that it is embedded as a value. Text that does
        // not parse throws out of this method to the caller, before anything has been sent.
        if (object.DataObject) item["DataObject"] = ParseJson(*object.DataObject);
        list.push_back(std::move(item));
    }
    CallEmpty("SetObjects", {{"Entity", ToJson(entity)}, {"Objects", std::move(list)}}, std::move(onResult),
              std::move(onError));
}

void PlayFabClient::GetObjects(const EntityKey& entity, ResultCallback<std::map<std::string, ObjectResult>> onResult,
                               ErrorCallback onError) {
    Call(
        "GetObjects", {{"Entity", ToJson(entity)}},
        [onResult = std::move(onResult)](const Json& json) {
            std::map<std::string, ObjectResult> objects;
            if (const Json* list = Member(json, "Objects")) {
                for (const auto& [name, object] : list->items()) {
                    if (!object.is_object()) continue;
                    const auto data = object.find("DataObject");
                    // Turned back into JSON text, the form that SetObjects takes, though spacing
                    // may differ from what was stored. A missing "DataObject" gives empty text,
                    // while a JSON null gives the text "null".
                    objects[name] = {.ObjectName = name, .DataObject = data == object.end() ? "" : data->dump()};
                }
            }
            onResult(objects);
        },
        std::move(onError));
}

namespace {

// The common body of the calls that start, finish, abort and delete: one entity and the names of
// its files. The names are sent as an array, even for a single file.
Json NamesJson(const EntityKey& entity, const std::vector<std::string>& fileNames) {
    return {{"Entity", {{"Id", entity.Id}, {"Type", entity.Type}}}, {"FileNames", fileNames}};
}

// A member of any kind, or null.
const Json* Find(const Json& object, std::string_view key) {
    // Unlike Member, this lets arrays and numbers through, so the caller has to check the kind
    // itself. The pointer is good only while `object` lives.
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

std::string TextOf(const Json& object, std::string_view key) {
    const Json* member = Find(object, key);
    return member && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

void PlayFabClient::GetFiles(const EntityKey& entity, ResultCallback<std::map<std::string, FileMetadata>> onResult,
                             ErrorCallback onError) {
    Call(
        "GetFiles", {{"Entity", {{"Id", entity.Id}, {"Type", entity.Type}}}},
        [onResult = std::move(onResult)](const Json& json) {
            std::map<std::string, FileMetadata> files;
            // The files come as an object keyed by name, and the key is used as the file name. An
            // answer without one gives an empty map.
            if (const Json* list = Member(json, "Metadata"); list && list->is_object()) {
                for (const auto& [name, file] : list->items()) {
                    if (!file.is_object()) continue;
                    // Read with 64 bits, unlike Number, so that the size of a file above 2 GiB
                    // still fits. A size that is missing or no whole number becomes 0.
                    const Json* size = Find(file, "Size");
                    files[name] = {.FileName = name,
                                   .DownloadUrl = TextOf(file, "DownloadUrl"),
                                   .Size = size && size->is_number_integer() ? size->get<std::int64_t>() : 0};
                }
            }
            onResult(files);
        },
        std::move(onError));
}

// The first step of an upload: the answer gives an address for each file, SimplePutCall sends the
// bytes there, and FinalizeFileUploads or AbortFileUploads ends it. Nothing here ties these steps
// together, so the caller has to run them in order.
void PlayFabClient::InitiateFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                        ResultCallback<std::vector<UploadDetail>> onResult, ErrorCallback onError) {
    Call(
        "InitiateFileUploads", NamesJson(entity, fileNames),
        [onResult = std::move(onResult)](const Json& json) {
            std::vector<UploadDetail> details;
            if (const Json* list = Find(json, "UploadDetails"); list && list->is_array()) {
                for (const Json& detail : *list) {
                    // Each detail carries its file name, so match by that name and not by
                    // position: entries that are no objects are skipped, and either text may be
                    // empty.
                    if (detail.is_object())
                        details.push_back({TextOf(detail, "FileName"), TextOf(detail, "UploadUrl")});
                }
            }
            onResult(details);
        },
        std::move(onError));
}

void PlayFabClient::FinalizeFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                        ResultCallback<Empty> onResult, ErrorCallback onError) {
    // Takes the same entity and names as the start of the upload; the client keeps no record of
    // them in between.
    CallEmpty("FinalizeFileUploads", NamesJson(entity, fileNames), std::move(onResult), std::move(onError));
}

void PlayFabClient::AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                     ResultCallback<Empty> onResult, ErrorCallback onError) {
    CallEmpty("AbortFileUploads", NamesJson(entity, fileNames), std::move(onResult), std::move(onError));
}

void PlayFabClient::DeleteFiles(const EntityKey& entity, const std::vector<std::string>& fileNames,
                                ResultCallback<Empty> onResult, ErrorCallback onError) {
    CallEmpty("DeleteFiles", NamesJson(entity, fileNames), std::move(onResult), std::move(onError));
}

// The url is a path below the service's address, as Transfer checks, not a full address. The
// callback gets true with the content, or false with the reason.
void PlayFabClient::SimpleGetCall(const std::string& url, std::function<void(bool, std::string)> callback) {
    Transfer("GET", url, {}, std::move(callback)).Forget();
}

void PlayFabClient::SimplePutCall(const std::string& url, std::string bytes,
                                  std::function<void(bool, std::string)> callback) {
    // The task is let go, so the callback is the only way to learn how the transfer ended.
    Transfer("PUT", url, std::move(bytes), std::move(callback)).Forget();
}

// The arguments are taken by value because the coroutine goes on after its caller has returned,
// when references to the caller's strings could be dangling.
Task<> PlayFabClient::Transfer(std::string method, std::string url, std::string bytes,
                               std::function<void(bool, std::string)> callback) {
    const ServiceAddress& service = Engine::Get<ServiceAddress>();
    // Only the service's own paths: an address from anywhere else is not followed.
    if (service.Offline() || !url.starts_with("/playfab/files/")) {
        // Waits a frame so that the callback does not run inside the call that started the
        // transfer. Callers can count on their own code after that call running first.
        co_await NextFrame();
        co_return callback(false, service.Offline() ? "The game is offline." : "The address is not the service's.");
    }
    // The path is appended to the base address as it stands. No session ticket is added, unlike in
    // Exchange, and the content goes as raw bytes in both directions.
    const HttpResponse response = co_await Http::Send({.url = service.baseUrl + url,
                                                       .method = std::move(method),
                                                       .headers = {{"Content-Type", "application/octet-stream"}},
                                                       .body = std::move(bytes),
                                                       .timeoutSeconds = settings.TimeoutSeconds,
                                                       .secureOnly = true});
    if (!response.Succeeded())
        co_return callback(false, fmt::format("The transfer failed with status {}", response.status));
    callback(true, response.body);
}

// Adds the fields that the login requests have in common. It is a template because the request
// types share these members by name only; the rest is done by the overload below, which no longer
// depends on the type. InfoRequestParameters is sent only when set.
template <class Request>
void PlayFabClient::Login(std::string operation, Json body, const Request& request,
                          ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    body["CreateAccount"] = request.CreateAccount;
    if (request.InfoRequestParameters) body["InfoRequestParameters"] = ToJson(*request.InfoRequestParameters);
    Login(std::move(operation), std::move(body), request.AuthenticationContext, std::move(onResult),
          std::move(onError));
}

// Sends a login and stores who is signed in. Without a context the client's own `_player` is
// replaced, and later calls use its ticket. With one, only that context is filled and `_player`
// stays as it was, so a second account can log in beside the first.
void PlayFabClient::Login(std::string operation, Json body, PlayFabAuthenticationContext* context,
                          ResultCallback<LoginResult> onResult, ErrorCallback onError) {
    // A separate context belongs to its caller, which keeps it until the answer: the profile query awaits it.
    const bool ownContext = context != nullptr;
    // onError is copied here and not moved, since it is needed twice: by this lambda for an answer
    // without a ticket, and by Exchange for all other failures.
    const auto take = [this, ownContext, context, onResult = std::move(onResult), onError](const Json& json) {
        const std::string ticket = Text(json, "SessionTicket");
        // Checked before anything is stored, so an answer without a ticket leaves the former
        // sign-in as it was.
        if (ticket.empty()) return onError(ClientError(PlayFabErrorCode::JsonParseError, "The login gave no ticket."));
        LoginResult result = ReadLogin(json);
        PlayFabAuthenticationContext& target = ownContext ? *context : _player;
        // The whole context is replaced, not merged: if this answer has no entity token, the
        // entity of an earlier login does not stay behind.
        target = {.PlayFabId = result.PlayFabId,
                  .ClientSessionTicket = ticket,
                  .Entity = result.EntityToken ? std::optional(result.EntityToken->Entity) : std::nullopt};
        // Comes after the context is set, so the callback can make calls with the new ticket
        // straight away.
        onResult(result);
    };
    // Keeps a title id that the request has put into the body and otherwise takes the one from the
    // settings.
    body["TitleId"] = body.value("TitleId", settings.TitleId);
    // The empty ticket makes Exchange leave out the header, so a login does not carry the ticket
    // of an earlier one.
    Exchange(std::move(operation), body.dump(), {}, take, std::move(onError)).Forget();
}

// The body is turned into text and the ticket copied at once, so a login that completes while the
// request is under way does not change it. Being signed in is not checked: without a ticket the
// request goes out without the header, and the service decides.
void PlayFabClient::Call(std::string operation, Json body, JsonCallback onResult, ErrorCallback onError) {
    Exchange(std::move(operation), body.dump(), _player.ClientSessionTicket, std::move(onResult), std::move(onError))
        .Forget();
}

// For operations whose answer holds nothing of use. The content is ignored, but Exchange still
// requires a JSON object, so an empty body counts as an error here too.
void PlayFabClient::CallEmpty(std::string operation, Json body, ResultCallback<Empty> onResult, ErrorCallback onError) {
    Call(
        std::move(operation), std::move(body), [onResult = std::move(onResult)](const Json&) { onResult({}); },
        std::move(onError));
}

// The one way to the service for all JSON operations. It tells apart a game that is offline, an
// address that cannot be used, a failed answer and one that is not a JSON object; each goes to
// onError, and only a JSON object reaches onResult.
Task<> PlayFabClient::Exchange(std::string operation, std::string body, std::string ticket, JsonCallback onResult,
                               ErrorCallback onError) {
    const ServiceAddress& service = Engine::Get<ServiceAddress>();
    if (service.Offline()) {
        // The answer waits for the next frame so that onError does not run inside the caller's own
        // call, just as with a real request.
        co_await NextFrame();
        co_return onError(ClientError(PlayFabErrorCode::ConnectionError, "The game is offline."));
    }
    HttpRequest request{.url = fmt::format("{}/playfab/{}", service.baseUrl, operation),
                        .method = "POST",
                        .headers = {{"Content-Type", "application/json"}},
                        .body = std::move(body),
                        .timeoutSeconds = settings.TimeoutSeconds,
                        .secureOnly = true};
    // Must come before the request is moved into Http::Send.
    if (!ticket.empty()) request.headers.emplace_back(TicketHeader, std::move(ticket));
    // Both are declared outside the try because C++ does not allow co_await in a handler. The
    // handler only notes the reason, and the empty optional then tells that the request was not
    // sent.
    std::optional<Task<HttpResponse>> exchange;
    std::string refusal;
    try {
        exchange = Http::Send(std::move(request));
    } catch (const std::invalid_argument& error) {
        // A service address that is no URL: no answer can come.
        refusal = error.what();
    }
    if (!exchange) {
        co_await NextFrame();
        co_return onError(ClientError(PlayFabErrorCode::ConnectionError, refusal));
    }
    const HttpResponse response = co_await *exchange;
    // Covers both no answer and an error status; ReadError tells them apart.
    if (!response.Succeeded()) co_return onError(ReadError(response));
    // Stays null if parsing throws, so the single is_object check below catches text that is no
    // JSON as well as JSON of another kind, such as an array.
    Json json;
    try {
        json = ParseJson(response.body);
    } catch (const std::exception&) {
    }
    if (!json.is_object())
        co_return onError(
            ClientError(PlayFabErrorCode::JsonParseError, "The service's answer is not JSON.", response.status));
    // Called outside the try, so an exception from the callback is not mistaken for a bad answer.
    onResult(json);
}

}  // namespace PlayFab
