/*
 * Signs a player in from a settings file, obtains codes for that player from the service, and
 * keeps achievement steps and scores in memory. Authenticate starts SignIn, which has ReadSettings
 * find or make the player and stores the result in _player. Codes, steps and scores all depend on
 * IsAuthenticated, so Activate and a successful sign-in must come before them.
 * RequestServerSideAccess gives MintCode a copy of the player to send. Failures reach the caller
 * as answers too: a status, an empty code or false.
 */
#include "platform/gameservices/GameServicesPlatform.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "engine/storage/AtomicFile.h"

namespace {

// The length of an id includes its "g_", so at most 38 characters may follow that.
constexpr std::size_t MaxPlayerIdLength = 40;
constexpr std::size_t SecretLength = 32;
constexpr std::size_t MaxSettingsBytes = 4096;
// The service's refusal of a player id that another secret holds.
constexpr int PlayerIdClaimed = 1402;

std::filesystem::path SettingsPath() {
    const std::filesystem::path& folder = Engine::Options().dataFolder;
    // Without a data folder the path stays empty, which ReadSettings takes as no player. Joining
    // the name to an empty folder would give a file in the working directory instead.
    return folder.empty() ? std::filesystem::path() : folder / GameServicesPlatform::SettingsFile;
}

// Each draw gives eight hexadecimal digits, so four fill the 32. The result must pass
// IsValidSecret, or the next sign-in would replace it with another.
std::string NewSecret() {
    std::random_device entropy;
    std::string secret;
    while (secret.size() < SecretLength) secret += fmt::format("{:08x}", entropy());
    return secret.substr(0, SecretLength);
}

// A member that is not text counts as missing: the file is the player's to edit.
std::string TextOf(const Json& settings, const char* name) {
    const auto found = settings.find(name);
    return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A player id of the platform's own, as a phone's account has from its first start.
std::string NewPlayerId() {
    // These are the characters that IsValidPlayerId accepts, and the two must change together:
    // otherwise a file written with a new id would be refused when it is read back. Sixteen of
    // them after "g_" make an id of 18 characters.
    static constexpr std::string_view Characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::string id = "g_";
    for (int i = 0; i < 16; ++i) id += Characters[entropy() % Characters.size()];
    return id;
}

bool SignedOutHere() {
    return std::ranges::count(Engine::Options().arguments, GameServicesPlatform::SignedOutArgument) != 0;
}

// Wider than what NewSecret makes, so a secret of 16 to 64 letters and digits already in the file
// is kept. The cast matters because isalnum is undefined for a negative char.
bool IsValidSecret(std::string_view secret) {
    return secret.size() >= 16 && secret.size() <= 64 &&
           std::ranges::all_of(secret, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

bool GameServicesPlatform::IsValidPlayerId(std::string_view id) {
    // The size test comes first, since substr(2) throws on a shorter text. "g_A1" passes; "g_"
    // alone and "g_a1" do not.
    return id.size() > 2 && id.size() <= MaxPlayerIdLength && id.starts_with("g_") &&
           std::ranges::all_of(id.substr(2), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

void GameServicesPlatform::Authenticate(bool interactive, std::function<void(SignInStatus)> callback) {
    SignIn(interactive, std::move(callback)).Forget();
}

Task<> GameServicesPlatform::SignIn(bool interactive, std::function<void(SignInStatus)> callback) {
    // Waiting first keeps the callback from running inside Authenticate. Since _active is read
    // after the wait, an Activate later in the same frame still counts.
    co_await NextFrame();
    if (!_active) co_return callback(SignInStatus::InternalError);
    // Whatever breaks, the sign-in ends in an answer: the start-up waits for one.
    try {
        // A missing file may be filled with a new player unless the game runs with the signed-out
        // argument; then PlayerAsksToSignIn must have been called. The result replaces the player
        // of an earlier sign-in, so a failure here leaves nobody signed in.
        _player = ReadSettings(!SignedOutHere() || _playerAskedToSignIn);
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("Game services: the sign-in failed: ") + error.what());
        _player.reset();
    }
    if (!_player) {
        // A desktop has no sign-in screen: that file is the one way to sign a profile in, so the log says so.
        std::error_code missing;
        // The exchange answers the flag's old value, so only the first failure is logged. Whether
        // the file exists picks the message: one that names no usable player, or none at all.
        if (!std::exchange(_toldHowToSignIn, true))
            EngineLog::Info(
                std::filesystem::exists(SettingsPath(), missing)
                    ? fmt::format("Game services: {} names no player: it needs {{\"playerId\": \"g_NAME\"}}, "
                                  "with upper-case letters and digits after g_.",
                                  SettingsFile)
                    : fmt::format("Game services: the player signed out of this device's account. A sign-in "
                                  "from the game, or a file {} in the data folder, {{\"playerId\": \"g_NAME\"}}, "
                                  "signs one in, which invitations and a save that follows the player to other "
                                  "profiles need.",
                                  SettingsFile));
        co_return callback(interactive ? SignInStatus::Canceled : SignInStatus::InternalError);
    }
    callback(SignInStatus::Success);
}

std::optional<GameServicesPlatform::Player> GameServicesPlatform::ReadSettings(bool mayMakeAPlayer) {
    const std::filesystem::path path = SettingsPath();
    if (path.empty()) return std::nullopt;
    std::error_code error;
    // If the check itself fails, the file is not taken as missing, so a settings file that cannot
    // be examined is not overwritten with a new player.
    if (!std::filesystem::exists(path, error) && !error) {
        // The device's account signs in by itself, unless its player signed out of it; then only the player's own
        // sign-in does. Either way the new player's file is written as one that names a player, secret and all.
        if (!mayMakeAPlayer) return std::nullopt;
        try {
            AtomicFile written(path);
            // Only the id is written here. The code then goes on as for a file that was there
            // before, finds no secret and adds one in a second write.
            written.Write(Json{{"playerId", NewPlayerId()}}.dump(2) + '\n');
            written.Commit();
        } catch (const std::system_error&) {
            return std::nullopt;
        }
    }
    // Checked before reading, so an oversized file is never loaded: 4096 bytes pass, 4097 do not.
    if (std::filesystem::file_size(path, error) > MaxSettingsBytes || error) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    Json settings;
    try {
        settings = ParseJson(text.str());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!settings.is_object()) return std::nullopt;
    Player player{.id = TextOf(settings, "playerId"),
                  .displayName = TextOf(settings, "displayName"),
                  .secret = TextOf(settings, "secret")};
    if (!IsValidPlayerId(player.id)) return std::nullopt;
    // The id stands in for the name in memory only; the file does not get it.
    if (player.displayName.empty()) player.displayName = player.id;
    if (!IsValidSecret(player.secret)) {
        // The first sign-in of this player on this profile.
        player.secret = NewSecret();
        // The secret goes into the parsed settings, which are written back whole, so other members
        // of the file survive. If the write fails there is no sign-in: the next one would make a
        // different secret, and the service ties the id to the first.
        settings["secret"] = player.secret;
        try {
            AtomicFile written(path);
            written.Write(settings.dump(2) + '\n');
            written.Commit();
        } catch (const std::system_error&) {
            return std::nullopt;
        }
    }
    return player;
}

void GameServicesPlatform::RequestServerSideAccess(bool, std::function<void(std::string)> callback) {
    // A fresh code every time: the service takes each once.
    if (!IsAuthenticated()) {
        // Posted so that the callback does not run within this call.
        Engine::Post([callback = std::move(callback)] { callback({}); });
        return;
    }
    // The task gets its own copy, so a later sign-in that changes _player does not alter a request
    // under way.
    MintCode(*_player, std::move(callback)).Forget();
}

Task<> GameServicesPlatform::MintCode(Player player, std::function<void(std::string)> callback) {
    const ServiceAddress& service = Engine::Get<ServiceAddress>();
    if (service.Offline()) {
        co_await NextFrame();
        co_return callback({});
    }
    const Json body = {{"PlayerId", player.id}, {"DisplayName", player.displayName}, {"Secret", player.secret}};
    const HttpResponse response = co_await Http::Send({.url = service.baseUrl + "/gameservices/ServerAuthCode",
                                                       .method = "POST",
                                                       .headers = {{"Content-Type", "application/json"}},
                                                       .body = body.dump(),
                                                       .timeoutSeconds = 10,
                                                       .secureOnly = true});
    std::string code;
    try {
        // An answer that is not JSON, or a member of the wrong type, throws; the code then stays
        // empty and the callback below still runs.
        const Json answer = ParseJson(response.body);
        // The code counts only from a successful response, while the refusal is looked for in any
        // JSON object, since it may come with a failing status. The insert is reached only for
        // that refusal and succeeds once for each id.
        if (response.Succeeded() && answer.is_object()) code = answer.value("ServerAuthCode", "");
        // The game then plays on its device's own account, and nothing on the screen can tell why: the log does, once.
        if (answer.is_object() && answer.value("error", 0) == PlayerIdClaimed &&
            _toldIdIsTaken.insert(player.id).second)
            EngineLog::Warning(fmt::format(
                "Game services: the service refuses the player {}, whom another profile signed in as first. Only a "
                "copy of that profile's {}, with its secret, signs in as that player; another player id in the "
                "file signs this profile in as a new player. Until then it plays on an account of this device.",
                player.id, SettingsFile));
    } catch (const std::exception&) {
    }
    callback(code);
}

void GameServicesPlatform::IncrementAchievement(const std::string& id, int steps) {
    // Steps of zero or less are ignored, so progress does not fall and no empty entry is made for
    // the count in ShowAchievementsUI.
    if (!IsAuthenticated() || steps <= 0) return;
    int& reached = _achievementSteps[id];
    // A new id starts at 0 and the sum stops at 100: 60 and then 50 more gives 100.
    reached = std::min(100, reached + steps);
}

void GameServicesPlatform::ShowAchievementsUI() const {
    // Counts each achievement with any progress, not just those that reached 100.
    EngineLog::Info(fmt::format("Game services: {} achievements of this player.", _achievementSteps.size()));
}

void GameServicesPlatform::ShowLeaderboardUI(const std::string& id) const {
    EngineLog::Info(fmt::format("Game services: the board {}.", id));
}

void GameServicesPlatform::ShowAllLeaderboardsUI() const { EngineLog::Info("Game services: all boards."); }

void GameServicesPlatform::ReportScore(long long score, const std::string& leaderboardId,
                                       std::function<void(bool)> callback) {
    const bool accepted = IsAuthenticated();
    // Keeps the best score of each board: after 500, a report of 300 leaves 500.
    if (accepted) _scores[leaderboardId] = std::max(_scores[leaderboardId], score);
    // The answer is fixed at the time of the call, so a sign-in before the callback runs does not
    // change it. The callback may be empty.
    Engine::Post([callback = std::move(callback), accepted] {
        if (callback) callback(accepted);
    });
}
