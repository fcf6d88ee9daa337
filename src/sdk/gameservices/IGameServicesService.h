#pragma once

#include <functional>
#include <string>

#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::GameServices {

enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };

// The platform's game-services account: sign-in, the player, achievements and boards. A sign-in ends in one of the
// two events, on the main thread. The platforms of this game keep the player signed in: a sign-out is asked for and
// never happens, so its event is never raised.
class IGameServicesService : public virtual ICoreService {
public:
    virtual const Event<>& LogInSuccessful() const = 0;
    virtual const Event<>& LogInFailed() const = 0;
    virtual const Event<>& GetAchievementsSuccessful() const = 0;
    virtual const Event<>& GetAchievementsFailed() const = 0;

    virtual const Event<>& LoggedOut() const {
        static const Event<> never;
        return never;
    }

    virtual void LogIn() = 0;
    virtual void LogOut() {}
    virtual bool IsLoggedIn() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual std::string PlayerID() const = 0;

    virtual bool IsAchievementReached(const std::string& achievementId) = 0;
    virtual void ReportAchievement(const std::string& name, float percent) = 0;
    virtual void ResetAchievements() = 0;
    virtual void ShowAchievements() = 0;
    virtual void GetAchievements() = 0;
    virtual void ReportScore(long long score, const std::string& leaderboardId) = 0;
    virtual void GetWorldRank(const std::string& leaderboard) = 0;
    virtual void ShowLeaderboards(TimeScope timeScope) = 0;
};

// What only the Android platform offers: a code with which the game's servers confirm the player.
class IAndroidGameServicesService : public virtual ICoreService {
public:
    // The callback gets the code, or "" when none can be had.
    virtual void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> callback) = 0;
};

// The platform's answer to a request for an identity-verification signature.
using VerificationCallback = std::function<void(std::string publicKeyUrl, std::string signature, std::string salt,
                                                std::string timestamp, std::string errorDescription)>;
using GameCenterVerificationCallback = VerificationCallback;

// What only Apple's platform offers. No service of this build implements it.
class IAppleGameServicesService : public virtual ICoreService {
public:
    virtual void FetchGameCenterVerificationSignature(GameCenterVerificationCallback callback) = 0;
    virtual void FetchVerificationSignature(VerificationCallback callback) = 0;
    virtual std::string TeamPlayerID() const = 0;
    virtual std::string LegacyPlayerID() const = 0;
};

}  // namespace Helvanta::GameServices
