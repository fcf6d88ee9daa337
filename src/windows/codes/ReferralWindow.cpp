/*
 * Shows the invitation and turns the player's clicks into events, leaving the decisions to whoever
 * listens. Values come in through the setters: the expiry date must be set before UpdateTime, and
 * the code length before a code is typed. Tier cards are collected in Awake, painted and connected
 * in SetReferralProgress, and their claims are raised again as ClaimReward. The derived skin adds
 * its own labels and a status display, and the small entry window reads the code length and
 * remaining time from the referral window given to Setup.
 */
#include "windows/codes/ReferralWindow.h"

#include "engine/app/Clipboard.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(ReferralWindow) {
    using W = ReferralWindow;
    type.Base<UIWindow>()
        .Field("closeButton", &W::_closeButton)
        .Field("referralCode", &W::_referralCode)
        .Field("inputField", &W::_inputField)
        .Field("remainingTimeLabel", &W::_remainingTimeLabel)
        .Field("secondRemainingTimeLabelColor", &W::_secondRemainingTimeLabelColor)
        .Field("shareButton", &W::_shareButton)
        .Field("addReferral", &W::_addReferral)
        .Field("referralProgress", &W::_referralProgress)
        .Field("referralReward", &W::_referralRewardSlots)
        .Field("_referralReward", &W::_referralReward)
        .Field("rewardsSubtitleLabel", &W::_rewardsSubtitleLabel)
        .Field("secondRewardsSubtitleColor", &W::_secondRewardsSubtitleColor)
        .Field("thirdRewardsSubtitleColor", &W::_thirdRewardsSubtitleColor)
        .Field("softLabel", &W::_softLabel)
        .Field("intermediateLabel", &W::_intermediateLabel)
        .Field("hardLabel", &W::_hardLabel)
        .Field("_expiredPanel", &W::_expiredPanel);
}

DESCRIBE(LurvanReferralWindow) {
    using W = LurvanReferralWindow;
    type.Base<ReferralWindow>()
        .Field("copyButton", &W::_copyButton)
        .Field("acceptInvitationRewardValue", &W::_acceptInvitationRewardValue)
        .Field("submitParent", &W::_submitParent)
        .Field("enterCodeButton", &W::_enterCodeButton)
        .Field("receiveRewardsGroup", &W::_receiveRewardsGroup)
        .Field("codeActive", &W::_codeActive)
        .Field("codeUsed", &W::_codeUsed)
        .Field("codeUsedValue", &W::_codeUsedValue)
        .Field("codeTimesUp", &W::_codeTimesUp)
        .Field("progressLabel", &W::_progressLabel);
}

DESCRIBE(ReferralReceiveRewardWindow) {
    using W = ReferralReceiveRewardWindow;
    type.Base<UIWindow>()
        .Field("blocker", &W::_blocker)
        .Field("submitButton", &W::_submitButton)
        .Field("codeInputField", &W::_codeInputField)
        .Field("acceptInvitationRewardValue", &W::_acceptInvitationRewardValue)
        .Field("claimReferralRewardText", &W::_claimReferralRewardText)
        .Field("codeLengthText", &W::_codeLengthText);
}

namespace {

// The mediator casts the referral system's state to int and passes it on, so these values must
// keep matching that state's numbers.
enum Status { Active = 0, TimesUp = 1, Used = 2, Hide = 3 };

std::string Hex(Color color) { return "#" + color.ToHex(); }

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Looks the tier cards up once and keeps plain pointers that own nothing. Slots that are empty or
// hold no card are skipped, so positions in _rewards count the cards found: with a card, an empty
// slot and a card, the last one shows level 1, not level 2.
void ReferralWindow::Awake() {
    UIWindow::Awake();
    for (const Ref<SceneObject>& slot : _referralRewardSlots)
        if (slot)
            if (IReferralRewardElement* element = slot->RawComponent<IReferralRewardElement>())
                _rewards.push_back(element);
}

// Currencies become a sprite tag followed by the amount; anything else is the amount and the name,
// so a quantity of 3 and the name Chest give 3 Chest. The text is returned even without a label,
// so that callers can show the same wording elsewhere.
std::string ReferralWindow::SetReferralClaimReward(const IRewardDisplayData& reward) {
    std::string text;
    if (dynamic_cast<const CashReward*>(&reward))
        text = "<sprite name=\"coin\">" + reward.Quantity();
    else if (dynamic_cast<const ResearchReward*>(&reward))
        text = "<sprite name=\"research\">" + reward.Quantity();
    else if (dynamic_cast<const HardCurrencyReward*>(&reward))
        text = "<sprite name=\"gold\">" + reward.Quantity();
    else
        text = reward.Quantity() + " " + reward.Name();
    if (_referralReward) _referralReward->SetText(text);
    return text;
}

std::string ReferralWindow::RemainingTimeText() const {
    return TimeSpanExtensions::FormatTimeSpanForDisplay(_remainingTime);
}

void ReferralWindow::UpdateTime(DateTime now) {
    _remainingTime = _expirationDateTime - now;
    // The test must come before the clamp below, after which the time is no longer negative. Five
    // seconds past the date the panel is on and the label shows zero; at exactly zero the panel is
    // still off.
    SetShown(_expiredPanel, _remainingTime < TimeSpan::Zero());
    if (_remainingTime < TimeSpan::Zero()) _remainingTime = TimeSpan::Zero();
    if (_remainingTimeLabel)
        _remainingTimeLabel->SetText(
            {{"TIME", RemainingTimeText()}, {"SECOND_COLOR", Hex(_secondRemainingTimeLabelColor)}});
}

// This skin has no parts for the state of a friend's code; the empty body lets the mediator call
// it on either window.
void ReferralWindow::UpdateAcceptInvitation(const std::string&, int) {}

void ReferralWindow::SetReferralCode(const std::string& code) {
    // Kept apart from the label, because the copy button and ReferralCodeText read the code from
    // here.
    _shownCode = code;
    _referralCode->SetText(code);
}

void ReferralWindow::SetReferralCodeLength(int length) {
    _referralCodeLength = length;
    // The field may already hold text when the length arrives, so the button is judged again here
    // and not only on typing.
    if (_addReferral && _inputField)
        _addReferral->SetInteractable(static_cast<int>(_inputField->GetText().size()) == length);
}

// Paints the tiers and the bar, and may be called again whenever a count changes. Cards and levels
// are matched by position up to the shorter of the two lists.
void ReferralWindow::SetReferralProgress(int referrals, int claimedRewards,
                                         const std::vector<ReferralRewardData>& levels) {
    // Without this, each repaint would add another subscription to the same cards, and after three
    // repaints one click would raise ClaimReward three times.
    _rewardsDisposables.Clear();
    if (_referralProgress && !levels.empty()) {
        // The last level sets the end of the bar, so the levels must come in rising order of
        // required friends.
        const float maximum = static_cast<float>(levels.back().RequiredReferrals);
        _referralProgress->SetMaxValue(maximum);
        const float value = static_cast<float>(referrals);
        // Strictly between the ends the bar stops half a step short: with a maximum of 10, 3
        // friends give 2.5, while 0 stays 0 and 10 stays 10.
        _referralProgress->SetValueWithoutNotify(value > 0 && value < maximum ? value - 0.5f : value);
    }
    for (std::size_t i = 0; i < _rewards.size() && i < levels.size(); ++i) {
        // Prizes are claimed from the first onwards, so a count is enough: with 2 claimed, tiers 0
        // and 1 are painted as claimed.
        _rewards[i]->SetVisuals(referrals, static_cast<int>(i) < claimedRewards, levels[i]);
        _rewardsDisposables += _rewards[i]->Claim.Subscribe([this] { ClaimReward(); });
    }
}

void ReferralWindow::SetRewardsSubtitle() {
    if (_rewardsSubtitleLabel)
        _rewardsSubtitleLabel->SetText("referral_bottom_text", {{"SECOND_COLOR", Hex(_secondRewardsSubtitleColor)},
                                                                {"THIRD_COLOR", Hex(_thirdRewardsSubtitleColor)}});
}

void ReferralWindow::SetSoftCurrency(const BigValue& cash) {
    if (_softLabel) _softLabel->SetText(cash.ToShortString());
}

void ReferralWindow::SetIntermediateCurrency(int research) {
    if (_intermediateLabel) _intermediateLabel->SetText(std::to_string(research));
}

void ReferralWindow::SetHardCurrency(int gold) {
    if (_hardLabel) _hardLabel->SetText(std::to_string(gold));
}

void ReferralWindow::AddListeners() {
    if (_closeButton) CloseOnClick(_closeButton);
    for (IReferralRewardElement* element : _rewards) element->AddListeners();
    if (_inputField)
        _disposables += _inputField->OnValueChanged().Subscribe([this](const std::string& typed) {
            // Cuts before changing the case: with a length of 6, ab12cdxyz becomes AB12CD. The
            // length is read on each change, so a later SetReferralCodeLength counts; while it is
            // still 0, whatever is typed is cut to nothing.
            std::string code = Strings::ToUpper(typed.substr(0, static_cast<std::size_t>(_referralCodeLength)));
            // Written back without notifying, so that the correction does not run this handler
            // again.
            if (code != typed) _inputField->SetTextWithoutNotify(code);
            const bool whole = static_cast<int>(code.size()) == _referralCodeLength;
            if (_addReferral) _addReferral->SetInteractable(whole);
            // A whole code needs no more typing, so the field gives up the focus.
            if (whole) _inputField->Unfocus();
        });
    if (_shareButton) OnClick(_shareButton, [this] { ShareButtonClicked(); });
    // The text is read at the click, after the corrections made while typing.
    if (_addReferral && _inputField) OnClick(_addReferral, [this] { ClaimReferral(_inputField->GetText()); });
}

// Also drops the links from the cards' Claim to ClaimReward. AddListeners does not restore those;
// the next SetReferralProgress does.
void ReferralWindow::RemoveListeners() {
    for (IReferralRewardElement* element : _rewards) element->RemoveListeners();
    _rewardsDisposables.Clear();
}

std::string LurvanReferralWindow::SetReferralClaimReward(const IRewardDisplayData& reward) {
    // The base writes its own label and returns the wording, so both labels show the same text.
    const std::string text = ReferralWindow::SetReferralClaimReward(reward);
    if (_acceptInvitationRewardValue) _acceptInvitationRewardValue->SetText(text);
    return text;
}

// Replaces the base version without touching _expiredPanel: here UpdateAcceptInvitation governs
// that panel, which is also on for a used code while time remains.
void LurvanReferralWindow::UpdateTime(DateTime now) {
    _remainingTime = _expirationDateTime - now;
    if (_remainingTime < TimeSpan::Zero()) _remainingTime = TimeSpan::Zero();
    if (_remainingTimeLabel) _remainingTimeLabel->SetText({{"TIME", RemainingTimeText()}});
}

void LurvanReferralWindow::SetReferralProgress(int referrals, int claimedRewards,
                                               const std::vector<ReferralRewardData>& levels) {
    ReferralWindow::SetReferralProgress(referrals, claimedRewards, levels);
    if (_progressLabel) _progressLabel->SetText({{"NUM", std::to_string(referrals)}});
}

// Switches everything off and then turns on what the status needs, so no part of an earlier state
// lingers. For status 2 that leaves the used-code part with the code written in it and the expired
// panel, while the submit part stays off.
void LurvanReferralWindow::UpdateAcceptInvitation(const std::string& code, int status) {
    SetShown(_receiveRewardsGroup, true);
    for (const Ref<SceneObject>& part : {_codeActive, _codeUsed, _codeTimesUp, _submitParent, _expiredPanel})
        SetShown(part, false);
    switch (status) {
        case Active:
            SetShown(_codeActive, true);
            SetShown(_submitParent, true);
            break;
        case TimesUp:
            SetShown(_codeTimesUp, true);
            SetShown(_expiredPanel, true);
            break;
        case Used:
            SetShown(_codeUsed, true);
            if (_codeUsedValue) _codeUsedValue->SetText(code);
            SetShown(_expiredPanel, true);
            break;
        // Covers Hide and any number not listed: the whole group goes, whatever its parts show.
        default: SetShown(_receiveRewardsGroup, false); break;
    }
}

void LurvanReferralWindow::AddListeners() {
    ReferralWindow::AddListeners();
    if (_copyButton)
        _ownDisposables += _copyButton->OnClick().Subscribe([this] {
            // The clipboard is filled before the event, because listeners announce the copy as
            // done.
            Clipboard::SetText(_shownCode);
            CodeCopied();
        });
    if (_enterCodeButton) _ownDisposables += _enterCodeButton->OnClick().Subscribe([this] { EnterCodeRequested(); });
}

void LurvanReferralWindow::RemoveListeners() {
    ReferralWindow::RemoveListeners();
    _ownDisposables.Clear();
}

// Prepares the window for one use. The referral window must be stored first, since CheckLength and
// the labels below read from it, and it must not be null. The remaining time is written once, as
// of that window's last UpdateTime, and does not count down here.
void ReferralReceiveRewardWindow::Setup(Ref<ReferralWindow> referralWindow) {
    _referralWindow = std::move(referralWindow);
    // The window may be shown again: the last code typed goes.
    _codeInputField->SetText("");
    // Judges the emptied field, so the button does not keep its state from the last use.
    CheckLength();
    if (_claimReferralRewardText)
        _claimReferralRewardText->SetText(
            {{"TIME", TimeSpanExtensions::FormatTimeSpanForDisplay(_referralWindow->RemainingTime())}});
    // Send stays grey until the code is whole: this says what whole is.
    if (_codeLengthText) _codeLengthText->SetText({{"NUM", std::to_string(_referralWindow->ReferralCodeLength())}});
}

void ReferralReceiveRewardWindow::SetClaimReward(const std::string& text) {
    if (_acceptInvitationRewardValue) _acceptInvitationRewardValue->SetText(text);
}

void ReferralReceiveRewardWindow::CheckLength() {
    // Before Setup there is no referral window to ask for the length, so the button is left as it
    // is.
    if (_submitButton && _referralWindow)
        _submitButton->SetInteractable(
            _referralWindow->CheckReferralCodeLength(static_cast<int>(_codeInputField->GetText().size())));
}

void ReferralReceiveRewardWindow::OnShowAnimationStartHandler() {
    UIWindow::OnShowAnimationStartHandler();
    _codeInputField->Focus();
}

void ReferralReceiveRewardWindow::AddListeners() {
    if (_blocker) OnClick(_blocker, [this] { TriggerClose(); });
    OnClick(_submitButton, [this] { Submit(_codeInputField->GetText()); });
    // The typed text is ignored because CheckLength reads the field itself.
    _ownDisposables += _codeInputField->OnValueChanged().Subscribe([this](const std::string&) { CheckLength(); });
}

void ReferralReceiveRewardWindow::RemoveListeners() { _ownDisposables.Clear(); }
