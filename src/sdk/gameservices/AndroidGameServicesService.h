#pragma once

#include <vector>

#include "sdk/gameservices/GameServicesConfigNode.h"
#include "sdk/gameservices/IGameServicesService.h"

class GameServicesPlatform;

namespace Helvanta::GameServices::Android {

// The game-services account of the phone: signs in silently as the core starts (unless the configuration asks for
// manual sign-in) or when asked, gives the player's name and id and codes for the game's servers, and passes
// achievements and scores on. What the platform does not offer only logs.
class AndroidGameServicesService final : public CoreService,
                                         public IGameServicesService,
                                         public IAndroidGameServicesService {
    REFLECTED(AndroidGameServicesService);

    static constexpr std::string_view NoDisplayName = "no_name";
    static constexpr std::string_view NoID = "no_id";

    // Whether the platform object exists.
    static bool PlayGamesAvailable();

    const Event<>& LogInSuccessful() const override { return _logInSuccessful; }
    const Event<>& LogInFailed() const override { return _logInFailed; }
    const Event<>& GetAchievementsSuccessful() const override { return _getAchievementsSuccessful; }
    const Event<>& GetAchievementsFailed() const override { return _getAchievementsFailed; }

    void LogIn() override;
    bool IsLoggedIn() const override;
    std::string DisplayName() const override;
    std::string PlayerID() const override;
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> callback) override;

    bool IsAchievementReached(const std::string& achievementId) override;
    void ReportAchievement(const std::string& name, float percent) override;
    void ResetAchievements() override;
    void ShowAchievements() override;
    void GetAchievements() override;
    void ShowLeaderboard(const std::string& leaderboardId);
    void ShowLeaderboards(TimeScope timeScope) override;
    void ReportScore(long long score, const std::string& leaderboardId) override;
    void GetWorldRank(const std::string& leaderboard) override;

    // The sign-in's outcome, as the platform reports it.
    void OnGameServiceLogin(int status);

private:
    void OnInitialize() override;
    void OnDeinitialize() override {}
    // Starting a sign-in may throw; then it is logged and counts as failed.
    void StartSignIn(bool interactive);
    static GameServicesPlatform& Platform();

    std::vector<GameServicesDataContainer> _leaderboards;
    std::vector<GameServicesDataContainer> _achievements;
    Event<> _logInSuccessful;
    Event<> _logInFailed;
    Event<> _getAchievementsSuccessful;
    Event<> _getAchievementsFailed;
};

}  // namespace Helvanta::GameServices::Android
