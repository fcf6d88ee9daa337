#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"

// The phone's game-services account, played by the profile: the file "game-services.json" in the data folder names
// the player who is signed in on this device, {"playerId": "g_...", "displayName": "...", "secret": "..."}. A phone
// is signed in to its platform's account from its first start: a profile without the file gets a player id of its
// own at its first sign-in, written there. With the argument --signed-out the player has signed out of it, and only
// a sign-in that the player asks for makes one. With a player id that is not "g_" and upper-case letters and digits,
// every sign-in fails. The secret
// proves to the service that the id is this player's; it is made and written into the file at the first sign-in when
// the file has none, so copying the file to another profile signs in the same player there.
// Answers come on a later frame, on the main thread. The game's platform is Engine::Get<GameServicesPlatform>().
class GameServicesPlatform : public Object {
public:
    enum class SignInStatus { Success, InternalError, Canceled };
    static constexpr std::string_view SettingsFile = "game-services.json";
    // The game's argument for a device whose player signed out of its game services.
    static constexpr std::string_view SignedOutArgument = "--signed-out";

    static bool IsValidPlayerId(std::string_view id);

    // Until then the platform object does not exist: no player, no sign-in.
    void Activate() { _active = true; }
    bool IsActive() const { return _active; }

    // A silent sign-in reads the settings as they are; an interactive one is what the player confirms.
    void Authenticate(bool interactive, std::function<void(SignInStatus)> callback);
    // The player asks to sign in where they had signed out: the next sign-in makes them a player if none is named.
    void PlayerAsksToSignIn() { _playerAskedToSignIn = true; }
    bool IsAuthenticated() const { return _active && _player.has_value(); }
    std::string UserId() const { return _player ? _player->id : std::string(); }
    std::string UserDisplayName() const { return _player ? _player->displayName : std::string(); }

    // A code that the service takes once, for the player now signed in; "" when none can be had.
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string code)> callback);

    // Achievements, as steps out of 100, kept for this run only.
    std::map<std::string, int> LoadAchievements() const { return _achievementSteps; }
    void IncrementAchievement(const std::string& id, int steps);
    void ShowAchievementsUI() const;
    void ShowLeaderboardUI(const std::string& id) const;
    void ShowAllLeaderboardsUI() const;
    void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> callback);

private:
    struct Player {
        std::string id;
        std::string displayName;
        std::string secret;
    };

    Task<> SignIn(bool interactive, std::function<void(SignInStatus)> callback);
    Task<> MintCode(Player player, std::function<void(std::string)> callback);
    static std::optional<Player> ReadSettings(bool mayMakeAPlayer);

    bool _active = false;
    bool _playerAskedToSignIn = false;
    // The start tries to sign in more than once; the log tells how to sign in at the first.
    bool _toldHowToSignIn = false;
    // The player ids that the service refused for another profile's, each told once.
    std::set<std::string> _toldIdIsTaken;
    std::optional<Player> _player;
    std::map<std::string, int> _achievementSteps;
    std::map<std::string, long long> _scores;
};
