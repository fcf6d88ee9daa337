/*
 * Drives two gold-priced popups, one swapping a mission and one unlocking the next tier, and a
 * badge with the pass's value. Each popup's view turns clicks into events and formats what it is
 * given, while its mediator feeds it data and answers the events. The paid effect sits in the
 * callback handed to the fee. The mission popup closes right after starting the payment; the tier
 * window closes from inside that callback.
 */
#include "windows/season/SeasonPassPopups.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RewardFees.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/WindowCommands.h"

namespace {

SeasonPassSystem& Season() { return *Systems::Get<SeasonPassSystem>(); }

// A price of 50 gives the gold sprite tag, a space, then 50.
std::string GoldPrice(int price) { return Strings::Format("<sprite name=\"gold\"> {0}", price); }

}  // namespace

DESCRIBE(ReplaceMissionPopup) {
    type.Base<UIWindow>()
        .Field("seasonPassContent", &ReplaceMissionPopup::_seasonPassContent)
        .Field("okButton", &ReplaceMissionPopup::_okButton)
        .Field("seasonPassButton", &ReplaceMissionPopup::_seasonPassButton)
        .Field("priceLabel", &ReplaceMissionPopup::_priceLabel);
}

void ReplaceMissionPopup::AddListeners() {
    CloseOnClick(BackButton());
    OnClick(_okButton, [this] { OkClick(); });
    OnClick(_seasonPassButton, [this] { SeasonPassClick(); });
}

void ReplaceMissionPopup::SetPrice(int gemsPrice) { _priceLabel->SetText(GoldPrice(gemsPrice)); }

// The flag says whether the pass is active, and the content is the offer to buy it, so the two are
// opposite: true hides the offer. A template without that block is accepted.
void ReplaceMissionPopup::SetSeasonPassActive(bool isActive) {
    if (_seasonPassContent) _seasonPassContent->SetActive(!isActive);
}

void ReplaceMissionMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->OkClick.Subscribe([this] { OkClickHandler(); });
    _disposables += _typedView->SeasonPassClick.Subscribe([this] { SeasonPassClickHandler(); });
    _disposables += Season().IsPremiumSeasonPassActive().Subscribe(
        [this](bool active) { _typedView->SetSeasonPassActive(active); });
}

void ReplaceMissionMediator::SetMediatorData() { _typedView->SetPrice(_data->GemsPrice); }

void ReplaceMissionMediator::OkClickHandler() {
    if (!_data) return;
    // Copied out of the data because the callback must not depend on this mediator, whose window
    // is closed below.
    const ObjectivePtr mission = _data->Objective;
    RewardFeeHardCurrency(_data->GemsPrice, "season_pass_refill_objective", ItemCategory::SeasonPass, true, true)
        .TryToPayFee([mission] { Systems::Get<SeasonPassSystem>()->RefillObjective(mission); });
    CloseWindow();
}

void ReplaceMissionMediator::SeasonPassClickHandler() { Season().OpenSeasonPassPurchaseWindow(); }

DESCRIBE(CompleteTierWindow) {
    type.Base<UIWindow>()
        .Field("headerTierLabel", &CompleteTierWindow::_headerTierLabel)
        .Field("oldTierLabel", &CompleteTierWindow::_oldTierLabel)
        .Field("newTierLabel", &CompleteTierWindow::_newTierLabel)
        .Field("priceLabel", &CompleteTierWindow::_priceLabel)
        .Field("titleLabel", &CompleteTierWindow::_titleLabel)
        .Field("descLabel", &CompleteTierWindow::_descLabel)
        .Field("claimButton", &CompleteTierWindow::_claimButton);
}

void CompleteTierWindow::AddListeners() {
    CloseOnClick(BackButton());
    OnClick(_claimButton, [this] { ClaimClick(); });
}

// The tier passed is the one to reach, so the one already held is one less: for tier 5 the new
// label reads 5 and the old one 4, as do the header, title and description where the template has
// them.
void CompleteTierWindow::SetData(int tier, int price) {
    const std::string reached = std::to_string(tier - 1);
    if (_headerTierLabel) _headerTierLabel->SetText(reached);
    _oldTierLabel->SetText(reached);
    _newTierLabel->SetText(std::to_string(tier));
    _priceLabel->SetText(GoldPrice(price));
    if (_titleLabel) _titleLabel->SetText({{"TIER", reached}});
    if (_descLabel) _descLabel->SetText({{"TIER", reached}});
}

void CompleteTierWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ClaimClick.Subscribe([this] { ClaimClickHandler(); });
}

void CompleteTierWindowMediator::SetMediatorData() { _typedView->SetData(_data->Tier, _data->Price()); }

void CompleteTierWindowMediator::ClaimClickHandler() {
    if (!_data) return;
    // The callback holds its own tier pointer and a reference to the window node, not this
    // mediator, so it can still unlock the tier after the window has gone.
    const SeasonTierPtr tier = _data->RewardContainer;
    const Ref<SceneObject> window = &_typedView->Node();
    // Asks the container for the price again, so the charge follows its price at the click rather
    // than the text on the label.
    RewardFeeHardCurrency(_data->Price(), "season_pass_unlock_reward", ItemCategory::SeasonPass, true, true)
        .TryToPayFee([tier, window] {
            tier->UnlockUsingGold();
            if (window) CloseWindowCommand(*window).Execute();
        });
}

DESCRIBE(SeasonPassValueBadge) { type.Base<Component>().Field("valueText", &SeasonPassValueBadge::_valueText); }

void SeasonPassValueBadge::Awake() {
    _premiumChanges = EventsManager::AddListener<PremiumSeasonChangedGameEvent>([this] { UpdateValueText(); });
    UpdateValueText();
}

void SeasonPassValueBadge::UpdateValueText() {
    // Find and the checks let a badge wake with no season system or no running season; its text
    // then stays as it was.
    const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
    if (!seasons || !seasons->CurrentInstance()) return;
    const int value =
        SeasonPassSystem::Settings().RewardsSets().GetValueForCurrentInstance(seasons->CurrentInstance()->Id());
    _valueText->SetText(Strings::Format("{0}x", value));
}
