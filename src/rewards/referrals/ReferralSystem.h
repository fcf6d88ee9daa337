#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"
#include "engine/core/async/Task.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"

// Inviting friends: every player has a code made from their account id. A new player may enter a friend's code once,
// within a while after their first login, for gold; the friend's account counts each use, and the friend claims one
// prize per use. The backend's side is PlayFabReferralSystem.
class ReferralSystem : public GameSystem {
    REFLECTED(ReferralSystem);

    enum class CodeReceiveState { Active = 0, TimesUp = 1, Used = 2, Hide = 3 };
    enum class ActionType { Appeared = 0, Canceled = 1, Shared = 2, ClaimReward = 3, ClaimReferral = 4, Accepted = 5 };

    // For analytics: what the player did in the window, with the prizes claimed so far.
    struct ReferralCodeWindowEvent : GameEvent {
        std::string action;
        ActionType actionType = ActionType::Appeared;
        int reward = 0;
    };

    void RemoveSystem() override;
    // Back from a pause, the counts are read again, at most every ResumeRefreshSeconds.
    void OnApplicationPause(bool paused) override;
    static constexpr double ResumeRefreshSeconds = 30;

    // Reads the counts and the id from the backend, at most 15 s; without them the window shows a notice.
    virtual Task<> Initialize();
    virtual Task<> RefreshProfileData() = 0;
    virtual Task<> RefreshProfileId() = 0;
    virtual Task<> TryConsumeReferralCode(std::string code, CancellationToken token = {}) = 0;

    ReadOnlyReactiveProperty<int>& NumClaimedReferrals();
    const ReadOnlyReactiveProperty<int>& NumberReferrals() const { return _numReferrals; }
    const ReadOnlyReactiveProperty<CodeReceiveState>& GetCodeReceiveState() const { return _codeReceiveState; }
    const ReadOnlyReactiveProperty<std::string>& CodeReceived() const { return _codeReceived; }
    // Prizes that may be claimed now; follows both the friends counted and the prizes claimed.
    int RewardsToClaim();
    Event<int>& RewardsToClaimChanged() { return _rewardsToClaimChanged; }

    bool IsInitialized() const { return _isInitialized; }
    const std::string& ProfileId() const { return _profileId; }
    DateTime ReferralClaimExpirationServerTime() const;
    DateTime GetClaimExpirationServerTime();
    void RefreshCodeReceiveState();
    bool TryClaimReferralGainedReward();
    void OpenSharePanel();
    void OpenReferralWindow();
    // A player who has signed out of the game services signs in from the notice that invitations need it.
    Task<> SignInToInvite();
    void ReferralWindowEvent(ActionType action);
    void ResetReferral();
    std::string OwnReferralCode() const;

    // The code of an account id, and the id that a code stands for.
    static std::string PlayerProfileToReferralCode(const std::string& profileId);
    static std::string ReferralCodeToPlayerProfile(const std::string& code);
    static std::string Encipher(const std::string& input, const std::string& key);
    static std::string Decipher(const std::string& input, const std::string& key);

protected:
    void SetProfile(std::optional<DateTime> firstLogin, std::string profileId);
    void SetNumReferrals(int referrals);
    void MarkCodeReceived(const std::string& code);
    // Once the system has started: asks again for a friend's code that the last run sent and did not keep.
    virtual void ResumeUnfinishedCode() {}
    std::string _profileId;

private:
    void NotifyRewardsToClaim();

    std::optional<ReactiveProperty<int>> _numClaimedReferrals;
    ReactiveProperty<int> _numReferrals{0};
    ReactiveProperty<CodeReceiveState> _codeReceiveState{CodeReceiveState::Hide};
    ReactiveProperty<std::string> _codeReceived;
    DateTime _profileCreationTime = DateTime::Now();
    bool _profileCreationKnown = false;
    DateTime _lastProfileRefreshLocalTime;
    std::optional<DateTime> _claimExpirationServerTime;
    bool _isInitialized = false;
    DisposableGroup _disposables;
    Event<int> _rewardsToClaimChanged;
};

// The account service's side: counts from the player's data, codes through the function "ReferralCodeUsage".
class PlayFabReferralSystem : public ReferralSystem {
    REFLECTED(PlayFabReferralSystem);

    Task<> Initialize() override;
    Task<> RefreshProfileData() override;
    Task<> RefreshProfileId() override;
    Task<> TryConsumeReferralCode(std::string code, CancellationToken token = {}) override;

protected:
    void ResumeUnfinishedCode() override;

private:
    // One taking of a friend's code; a quiet one shows no refusal.
    void SendCode(const std::string& code, const std::string& attempt, bool quiet);
    // The reward and the code taken go into the save once, and the noted attempt ends when the disk has them.
    Task<> KeepCode(std::string code, std::string attempt);

    bool _listensToLogins = false;
    bool _resumed = false;
};
