#pragma once

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "framework/values/BigValue.h"
#include "ui/window/UIWindow.h"
#include "windows/codes/MarrokReferralRewardElement.h"

class InputField;
class LocalizedLabel;
class Slider;
class Text;

// The invitation: the player's own code to share, the prizes that friends who enter it unlock, and the place to
// enter a friend's code while that is still allowed. It shows what the mediator gives it and raises the player's asks.
class ReferralWindow : public UIWindow {
    REFLECTED(ReferralWindow);

    // The text it wrote.
    virtual std::string SetReferralClaimReward(const IRewardDisplayData& reward);
    virtual void UpdateTime(DateTime now);
    // The state of a friend's code: 0 may be entered, 1 time is over, 2 entered, 3 not offered.
    virtual void UpdateAcceptInvitation(const std::string& code, int status);

    void SetExpirationDate(DateTime time) { _expirationDateTime = time; }
    void SetReferralCode(const std::string& code);
    void SetReferralCodeLength(int length);
    bool CheckReferralCodeLength(int length) const { return length == _referralCodeLength; }
    int ReferralCodeLength() const { return _referralCodeLength; }
    virtual void SetReferralProgress(int referrals, int claimedRewards, const std::vector<ReferralRewardData>& levels);
    void SetRewardsSubtitle();
    // The player's cash, research and gold, where the template has labels for them.
    void SetSoftCurrency(const BigValue& cash);
    void SetIntermediateCurrency(int research);
    void SetHardCurrency(int gold);
    TimeSpan RemainingTime() const { return _remainingTime; }
    const std::string& ReferralCodeText() const { return _shownCode; }

    Event<> ShareButtonClicked;
    Event<> ClaimReward;
    Event<std::string> ClaimReferral;

protected:
    void Awake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    std::string RemainingTimeText() const;

    Ref<Button> _closeButton;
    Ref<Text> _referralCode;
    Ref<InputField> _inputField;
    Ref<LocalizedLabel> _remainingTimeLabel;
    Color _secondRemainingTimeLabelColor{0.984f, 0.671f, 0.067f, 1};
    Ref<Button> _shareButton;
    Ref<Button> _addReferral;
    Ref<Slider> _referralProgress;
    std::vector<Ref<SceneObject>> _referralRewardSlots;
    std::vector<IReferralRewardElement*> _rewards;
    Ref<Text> _referralReward;
    Ref<LocalizedLabel> _rewardsSubtitleLabel;
    Color _secondRewardsSubtitleColor{0.361f, 0.898f, 0.098f, 1};
    Color _thirdRewardsSubtitleColor{0.992f, 0.749f, 0.016f, 1};
    Ref<Text> _softLabel;
    Ref<Text> _intermediateLabel;
    Ref<Text> _hardLabel;
    Ref<SceneObject> _expiredPanel;
    DisposableGroup _rewardsDisposables;
    DateTime _expirationDateTime;
    TimeSpan _remainingTime;
    int _referralCodeLength = 0;
    std::string _shownCode;
};

// The club's skin: a copy button, and the friend's code entered in a small window of its own.
class LurvanReferralWindow : public ReferralWindow {
    REFLECTED(LurvanReferralWindow);

    std::string SetReferralClaimReward(const IRewardDisplayData& reward) override;
    void UpdateTime(DateTime now) override;
    void UpdateAcceptInvitation(const std::string& code, int status) override;
    // The bar also says how many friends have joined, so that an empty one reads as none yet.
    void SetReferralProgress(int referrals, int claimedRewards, const std::vector<ReferralRewardData>& levels) override;

    // The button that opens the window for a friend's code.
    Event<> EnterCodeRequested;
    // The code went to the clipboard, to be passed on by hand.
    Event<> CodeCopied;

protected:
    void AddListeners() override;
    void RemoveListeners() override;

private:
    Ref<Button> _copyButton;
    Ref<Text> _acceptInvitationRewardValue;
    Ref<SceneObject> _submitParent;
    Ref<Button> _enterCodeButton;
    Ref<SceneObject> _receiveRewardsGroup;
    Ref<SceneObject> _codeActive;
    Ref<SceneObject> _codeUsed;
    Ref<Text> _codeUsedValue;
    Ref<SceneObject> _codeTimesUp;
    Ref<LocalizedLabel> _progressLabel;
    DisposableGroup _ownDisposables;
};

// Where a friend's code is typed, opened from the club's referral window. Its line takes the keys as it opens.
class ReferralReceiveRewardWindow : public UIWindow {
    REFLECTED(ReferralReceiveRewardWindow);

    void Setup(Ref<ReferralWindow> referralWindow);
    void SetClaimReward(const std::string& text);
    Event<std::string> Submit;

protected:
    void OnShowAnimationStartHandler() override;
    void AddListeners() override;
    void RemoveListeners() override;

private:
    void CheckLength();

    Ref<Button> _blocker;
    Ref<Button> _submitButton;
    Ref<InputField> _codeInputField;
    Ref<Text> _acceptInvitationRewardValue;
    Ref<LocalizedLabel> _claimReferralRewardText;
    Ref<LocalizedLabel> _codeLengthText;
    DisposableGroup _ownDisposables;
    Ref<ReferralWindow> _referralWindow;
};
