#pragma once

#include <string>

#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"
#include "save/PrefsKeysEnum.h"

// The game's front to its online profile: the rest of the game calls this, and it hands each call to the account
// service's implementation, fetched anew every time. It also owns the switch that keeps the game offline.
class NetworkSystem : public GameSystem {
    REFLECTED(NetworkSystem);

    // A score category: the statistic it is posted under, and where its last sent and last confirmed scores are kept.
    class IScoreCategory {
    public:
        virtual ~IScoreCategory() = default;
        virtual const std::string& Identifier() const = 0;
        virtual PrefsKeysEnum LastSentScorePrefsKey() const = 0;
        virtual PrefsKeysEnum LastConfirmedScorePrefsKey() const = 0;
    };
    struct PlayerHighscorePositionArgs {
        int playerPosition = 0;
        float playerPercentage = 0;
    };
    struct Profile {
        long long ProfileCreationTime = 0;
        int NumReferrals = 0;
    };
    enum class ReferralCodeResult {
        Success,
        AlreadyConsumed,
        AccountTooOld,
        DeviceAlreadyConsumed,
        WrongCode,
        UnhandledError
    };

    // The account id of the login, at once; none before one.
    Task<std::string> GetProfileId(CancellationToken ct = {});
    Task<PlayerHighscorePositionArgs> GetPercentageScoreAsync(const IScoreCategory& testScoreCategory,
                                                              CancellationToken ct = {});
    Task<Profile> GetProfile(CancellationToken ct = {});
    Task<int> GetNumReferrals(CancellationToken ct = {});
    Task<ReferralCodeResult> ConsumeReferralCode(std::string code, CancellationToken ct = {});
    void DeinitializeClient();

    static bool ForceOfflineMode();
    static void SetForceOfflineMode(bool value);
};

// The account service's side of the network front. Referrals and the profile are not offered there.
class PlayfabNetworkSystem : public GameSystem {
    REFLECTED(PlayfabNetworkSystem);

    Task<std::string> GetProfileId(CancellationToken ct = {});
    Task<NetworkSystem::PlayerHighscorePositionArgs> GetPercentageScoreAsync(
        const NetworkSystem::IScoreCategory& testScoreCategory, CancellationToken ct = {});
    Task<NetworkSystem::Profile> GetProfile(CancellationToken ct = {});
    Task<int> GetNumReferrals(CancellationToken ct = {});
    Task<NetworkSystem::ReferralCodeResult> ConsumeReferralCode(std::string code, CancellationToken ct = {});
    void DeinitializeClient() {}
};

// The last sent and last confirmed score of each category, in the save, and whether they differ enough to send again.
namespace BaseNetworkSystem {

inline constexpr float ScoreCompareEpsilon = 0.1f;

float GetLastSentScore(const NetworkSystem::IScoreCategory& scoreCategory);
void SetLastSentScore(const NetworkSystem::IScoreCategory& scoreCategory, float value);
float GetLastConfirmedScore(const NetworkSystem::IScoreCategory& scoreCategory);
void SetLastConfirmedScore(const NetworkSystem::IScoreCategory& scoreCategory, float value);
bool IsSmallScoreDifference(const NetworkSystem::IScoreCategory& scoreCategory);

}  // namespace BaseNetworkSystem
