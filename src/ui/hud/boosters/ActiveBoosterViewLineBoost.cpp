/*
 * Shows the booster of one line and offers two ways to extend it: a video for more time, or a
 * purchase that makes it permanent. SetBooster ties the buttons and timers to the base class's
 * subscription group, while SetCurrentLineId separately sets the line whose product is priced and
 * bought. Variant A repeats the time readouts in a popup, and variant B switches between the
 * elements of the two offers.
 */
#include "ui/hud/boosters/ActiveBoosterViewLineBoost.h"

#include "ads/VideoAdFactory.h"
#include "economy/boosters/Booster.h"
#include "economy/boosters/BoosterSettings.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "flow/GameFlowSystem.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "store/StoreItemSettings.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "windows/store/StoreCommands.h"

namespace {

constexpr float NextBonusRefreshSeconds = 20;

// Gives null when the settings name no product for the line; callers take that as nothing to sell.
std::shared_ptr<InApp> ProductFor(std::string_view lineId) {
    const std::optional<std::string> identifier = GameSettings::GetSetting<BoosterSettings>()->GetInApp(lineId);
    return identifier ? StoreItemSettings::Main().FindInApp(*identifier) : nullptr;
}

}  // namespace

DESCRIBE(ActiveBoosterViewLineBoost) {
    type.Base<AActiveBoosterView>()
        .Field("lineBoostButtonAd", &ActiveBoosterViewLineBoost::_lineBoostButtonAd)
        .Field("lineBoostButtonPermanent", &ActiveBoosterViewLineBoost::_lineBoostButtonPermanent)
        .Field("timeBonusText", &ActiveBoosterViewLineBoost::_timeBonusText)
        .Field("permanentPriceText", &ActiveBoosterViewLineBoost::_permanentPriceText)
        .Field("remainingTimeLabel", &ActiveBoosterViewLineBoost::_remainingTimeLabel)
        .Field("multiplierLabel", &ActiveBoosterViewLineBoost::_multiplierLabel)
        .Field("remainingTimeSlider", &ActiveBoosterViewLineBoost::_remainingTimeSlider)
        .Field("nextBonusTimeSlider", &ActiveBoosterViewLineBoost::_nextBonusTimeSlider)
        .Field("permanentPanel", &ActiveBoosterViewLineBoost::_permanentPanel);
}

DESCRIBE(ActiveBoosterViewLineBoostA) {
    type.Base<ActiveBoosterViewLineBoost>()
        .Field("openPopupButton", &ActiveBoosterViewLineBoostA::_openPopupButton)
        .Field("closePopupButton", &ActiveBoosterViewLineBoostA::_closePopupButton)
        .Field("popupObject", &ActiveBoosterViewLineBoostA::_popupObject)
        .Field("descriptionSecondColor", &ActiveBoosterViewLineBoostA::_descriptionSecondColor)
        .Field("popupDescription", &ActiveBoosterViewLineBoostA::_popupDescription)
        .Field("popupRemainingTimeLabel", &ActiveBoosterViewLineBoostA::_popupRemainingTimeLabel)
        .Field("popupRemainingTimeSlider", &ActiveBoosterViewLineBoostA::_popupRemainingTimeSlider)
        .Field("popupNextBonusTimeSlider", &ActiveBoosterViewLineBoostA::_popupNextBonusTimeSlider);
}

DESCRIBE(LurvanActiveBoosterViewLineBoostA) { type.Base<ActiveBoosterViewLineBoostA>(); }

DESCRIBE(ActiveBoosterViewLineBoostB) {
    type.Base<ActiveBoosterViewLineBoost>()
        .Field("switchModeButton", &ActiveBoosterViewLineBoostB::_switchModeButton)
        .Field("adModeElements", &ActiveBoosterViewLineBoostB::_adModeElements)
        .Field("permanentModeElements", &ActiveBoosterViewLineBoostB::_permanentModeElements);
}

DESCRIBE(ActiveBoosterViewLineBoostC) { type.Base<ActiveBoosterViewLineBoost>(); }

void ActiveBoosterViewLineBoost::SetBooster(Booster& activeBooster, TimeSpan maxTime) {
    // Comes first because it empties the group: the clicks added below replace those of an earlier
    // binding, and one tap does not start two videos.
    AActiveBoosterView::SetBooster(activeBooster, maxTime);
    OnClick(_lineBoostButtonAd, [this] { WatchVideo(); });
    OnClick(_lineBoostButtonPermanent, [this] { BuyPermanentBoost(); });
    // The bonus follows this timer and not the booster's own changes, so its text and the video
    // button can lag by up to 20 seconds.
    _disposables += Observables::Interval(NextBonusRefreshSeconds).Subscribe([this] { RefreshNextBonusTime(); });
    RefreshNextBonusTime();
}

void ActiveBoosterViewLineBoost::SetSubscriptionState(bool isPermanentBoostActive) {
    // The base class's subscription flag stands for the line's permanent boost here, so the panels
    // and IsSubscriptionActive follow that.
    AActiveBoosterView::SetSubscriptionState(isPermanentBoostActive);
    Show(_permanentPanel, isPermanentBoostActive);
}

void ActiveBoosterViewLineBoost::SetCurrentLineId(std::string lineId) {
    _currentLineId = std::move(lineId);
    // Without a product the price reads "N/A" and the button is greyed.
    const std::shared_ptr<InApp> product = ProductFor(_currentLineId);
    if (_permanentPriceText) _permanentPriceText->SetText(product ? product->FormattedPrice() : "N/A");
    if (_lineBoostButtonPermanent) _lineBoostButtonPermanent->SetInteractable(product != nullptr);
}

void ActiveBoosterViewLineBoost::RefreshRemainingTime(TimeSpan maxTime) {
    if (!_bindedBooster) return;
    const Booster& booster = *_bindedBooster;
    RefreshRemainingTimeLabel(_remainingTimeLabel);
    if (_multiplierLabel) {
        const bool running = booster.IsActive() || booster.Permanent();
        // A running or permanent booster shows the multiplier in force; a stopped one shows what
        // the next boost would give.
        const int multiplier = running ? booster.EffectiveMultiplier() : booster.NextBoosterMultiplier();
        _multiplierLabel->SetText({{"MULT", std::to_string(multiplier)}});
    }
    if (booster.Permanent()) {
        // A permanent boost has no time to measure, so its bar is simply full, and the bar for the
        // next boost is left untouched.
        if (_remainingTimeSlider) _remainingTimeSlider->SetNormalizedValue(1);
        return;
    }
    ShowTimeLeft(_remainingTimeSlider, maxTime);
    ShowTimeAfterNextBoost(_nextBonusTimeSlider, maxTime);
}

void ActiveBoosterViewLineBoost::OnClick(const Ref<Button>& button, std::function<void()> handler) {
    // Buttons that a template lacks are skipped. A handler lasts until the group is next emptied,
    // by a new binding or by disabling the view.
    if (button) _disposables += button->OnClick().Subscribe(std::move(handler));
}

// Takes the label as a parameter so that the panel and variant A's popup show the same wording.
void ActiveBoosterViewLineBoost::RefreshRemainingTimeLabel(const Ref<LocalizedLabel>& label) const {
    if (!label || !_bindedBooster) return;
    if (_bindedBooster->Permanent())
        label->SetText("line_boost_unlimited");
    else
        label->SetText("line_boost_endsin", {{"TIME", TimeText()}});
}

void ActiveBoosterViewLineBoost::RefreshNextBonusTime() {
    // Needs a bound booster. When the next boost would leave the time as it is, the text reads
    // "MAX" and the video button is greyed, so no video is watched for nothing.
    const bool addsTime = !_bindedBooster->NextTimeIsEqual();
    const TimeSpan added = TimeSpan::FromMinutes(_bindedBooster->NextTimeBoostMinutes());
    _timeBonusText->SetText(addsTime ? "+" + TimeSpanExtensions::FormatTimeSpanForDisplayBonusCapAbove6h(added)
                                     : Localize::Text("MAX"));
    if (_lineBoostButtonAd) _lineBoostButtonAd->SetInteractable(addsTime);
}

void ActiveBoosterViewLineBoost::WatchVideo() {
    RewardFeeAdd(VideoPlacement::Video_Boost_Line, AdRewardType::Booster)
        .TryToPayFee(
            [self = Ref(this)] {
                // The video can outlast this view, so the callback holds a Ref and tests it
                // instead of using a bare pointer.
                if (self) self->OnLineBoostAd();
            },
            [] { VideoAdFactory::DefaultFailAdCallback(false); });
}

void ActiveBoosterViewLineBoost::BuyPermanentBoost() {
    // Looked up again at the tap, by the same line id that set the price. A null result is logged
    // and nothing is bought.
    const std::shared_ptr<InApp> product = ProductFor(_currentLineId);
    if (!product) return EngineLog::Error("Line boost InApp is empty");
    // The product has to know its line before either way of buying starts. For a product of
    // another type the cast gives null and this step is skipped.
    if (const auto lineBoost = std::dynamic_pointer_cast<LineBoostInApp>(product)) lineBoost->SetLine(_currentLineId);
    // The claim window buys it on its own; the purchase makes the line's boost permanent either way.
    if (product->ClaimWithRewardWindow()) return BuyStoreItem(product);
    // The save stands outside the test, so the purchase is stored even if the view has gone by the
    // time it completes.
    BuyStoreItem(product, [self = Ref(this)] {
        if (self) self->OnPermanentBoostSuccess();
        Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    });
}

void ActiveBoosterViewLineBoostA::SetBooster(Booster& activeBooster, TimeSpan maxTime) {
    // The base class's call empties the group, so the popup's two clicks can only be added after
    // it.
    ActiveBoosterViewLineBoost::SetBooster(activeBooster, maxTime);
    OnClick(_openPopupButton, [this] { PopupOpenClose(true); });
    OnClick(_closePopupButton, [this] { PopupOpenClose(false); });
    if (_popupDescription)
        _popupDescription->SetText("line_boost_popup_desc", {{"SECOND_COLOR", "#" + _descriptionSecondColor.ToHex()}});
}

void ActiveBoosterViewLineBoostA::Unbind() {
    ActiveBoosterViewLineBoost::Unbind();
    // Closes the popup along with the binding, so that it does not stay open without a booster to
    // show.
    PopupOpenClose(false);
}

void ActiveBoosterViewLineBoostA::RefreshRemainingTime(TimeSpan maxTime) {
    ActiveBoosterViewLineBoost::RefreshRemainingTime(maxTime);
    RefreshRemainingTimeLabel(_popupRemainingTimeLabel);
    // With no booster bound this bar drops to zero, while the label and the bar below keep what
    // they had.
    ShowTimeLeft(_popupRemainingTimeSlider, maxTime);
    ShowTimeAfterNextBoost(_popupNextBonusTimeSlider, maxTime);
}

void ActiveBoosterViewLineBoostA::OnPermanentBoostSuccess() {
    ActiveBoosterViewLineBoost::OnPermanentBoostSuccess();
    // The offer in the popup has been taken up, so it closes once the base class has handled the
    // success.
    PopupOpenClose(false);
}

void ActiveBoosterViewLineBoostB::SetBooster(Booster& activeBooster, TimeSpan maxTime) {
    ActiveBoosterViewLineBoost::SetBooster(activeBooster, maxTime);
    // The mode is read at the tap and not when the handler is made, so each tap flips whatever is
    // showing then.
    OnClick(_switchModeButton, [this] { SetMode(_mode == ModeType::Ad ? ModeType::Permanent : ModeType::Ad); });
    // Applies the remembered mode, so binding another booster keeps the player's choice.
    SetMode(_mode);
}

void ActiveBoosterViewLineBoostB::SetMode(ModeType mode) {
    _mode = mode;
    for (const Ref<SceneObject>& element : _adModeElements) Show(element, mode == ModeType::Ad);
    // Runs second, so an element found in both lists ends up following the permanent mode.
    for (const Ref<SceneObject>& element : _permanentModeElements) Show(element, mode == ModeType::Permanent);
}
