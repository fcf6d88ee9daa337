#pragma once

#include <string>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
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
        // The run of the event that the score belongs to; 0 for a score of no event. An unconfirmed score is sent
        // again only for the same run.
        virtual int EventId() const { return 0; }
    };
    // For the cheat console: any statistic, under keys of its choice.
    class TestScoreCategory : public IScoreCategory {
    public:
        TestScoreCategory(std::string identifier, PrefsKeysEnum lastSent, PrefsKeysEnum lastConfirmed);
        const std::string& Identifier() const override { return _identifier; }
        PrefsKeysEnum LastSentScorePrefsKey() const override { return _lastSent; }
        PrefsKeysEnum LastConfirmedScorePrefsKey() const override { return _lastConfirmed; }

    private:
        std::string _identifier;
        PrefsKeysEnum _lastSent;
        PrefsKeysEnum _lastConfirmed;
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

    // Makes the event standings come from the account service's boards.
    void AwakeSystem() override;

    // The first ten of the category's board, one line each.
    Task<std::vector<std::string>> GetTopScores(const IScoreCategory& category, CancellationToken ct = {});
    // The score is kept as sent at once, and as confirmed once the service took it.
    Task<> SendScoreAsync(float score, const IScoreCategory& category);
    // Sends the last sent score again when it was not confirmed.
    Task<> TryResendScoreAsync(const IScoreCategory& scoreCategory);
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
    // Whether the game is without a connection now: it has no service, its offline mode is forced, or the device has
    // no network. What cannot start then is to say so, not to blame the service or the clock.
    static bool IsOffline();
};

DESCRIBE_ENUM(NetworkSystem::ReferralCodeResult, Success, AlreadyConsumed, AccountTooOld, DeviceAlreadyConsumed,
              WrongCode, UnhandledError);

// The account service's side of the network front: scores are statistics of its boards. Referrals and the profile
// are not offered there.
class PlayfabNetworkSystem : public GameSystem {
    REFLECTED(PlayfabNetworkSystem);

    Task<std::vector<std::string>> GetTopScores(const NetworkSystem::IScoreCategory& category,
                                                CancellationToken ct = {});
    Task<> SendScoreAsync(float score, const NetworkSystem::IScoreCategory& category);
    Task<> TryResendScoreAsync(const NetworkSystem::IScoreCategory& scoreCategory);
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
// The event run that the last sent score belongs to.
int GetLastSentEventId();
void SetLastSentEventId(int id);

}  // namespace BaseNetworkSystem
