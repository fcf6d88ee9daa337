/*
 * Shows a subscription offer as a caption and price for each option, or the time left when a
 * subscription is active, along with the benefits. The mediator supplies the offer and the active
 * time, while the benefits come from the window's own parser asset as the show animation starts.
 * Taps on an option leave as PurchaseClick. One derived window adds a carousel, started with the
 * benefits and stopped when listeners are removed.
 */
#include "windows/store/passes/SupremePassWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/localization/LocalizedLabel.h"
#include "windows/store/passes/StoreCarousel.h"

DESCRIBE(SupremePassWindowBase::Option) {
    type.Field("button", &Option::button).Field("caption", &Option::caption).Field("price", &Option::price);
}

DESCRIBE(SupremePassWindowBase) {
    type.Base<UIWindow>()
        .Field("carouselParser", &SupremePassWindowBase::_carouselParser)
        .Field("rewardsList", &SupremePassWindowBase::_rewardsList)
        .Field("options", &SupremePassWindowBase::_options)
        .Field("optionsPanel", &SupremePassWindowBase::_optionsPanel)
        .Field("timeLeft", &SupremePassWindowBase::_timeLeft)
        .Field("terms", &SupremePassWindowBase::_terms);
}

DESCRIBE(SupremePassWindow) { type.Base<SupremePassWindowBase>(); }
DESCRIBE(SupremePassThreeSubsWindow) { type.Base<SupremePassWindowBase>(); }

DESCRIBE(LurvanSupremePassWindow) {
    type.Base<SupremePassWindow>()
        .Field("carousel", &LurvanSupremePassWindow::_carousel)
        .Field("rewardsListCarouselParser", &LurvanSupremePassWindow::_rewardsListCarouselParser);
}

void SupremePassWindowBase::SetOffer(const SubscriptionList& subscriptions, const std::string& terms) {
    _terms->SetText(terms);
    // Stops at the shorter of the two: with three options and one subscription only option 0 is
    // filled.
    for (std::size_t i = 0; i < std::min(_options.size(), subscriptions.size()); ++i) {
        const Store::Subscription& pass = *subscriptions[i];
        const TextReplacements figures{{"PRICE", pass.FormattedPrice()},
                                       {"PERIOD", pass.PeriodName()},
                                       {"DAYS", std::to_string(pass.TrialPeriod().Days())}};
        // Caption and price test the same flag, so that an option is worded for the trial in both.
        _options[i].caption->SetText(pass.FreeTrialAvailable() ? "supreme_pass_trial" : "supreme_pass_join", figures);
        _options[i].price->SetText(pass.FreeTrialAvailable() ? "supreme_pass_then_price" : "supreme_pass_price",
                                   figures);
    }
}

void SupremePassWindowBase::SetActiveTime(bool isActive, std::optional<TimeSpan> timeLeft) {
    _optionsPanel->SetActive(!isActive);
    _timeLeft->Node().SetActive(isActive);
    // Set even while the label is hidden; a missing time counts as a zero span.
    _timeLeft->SetText({{"TIME", TimeSpanExtensions::FormatTimeSpanForDisplay(timeLeft.value_or(TimeSpan()))}});
}

void SupremePassWindowBase::AddListeners() {
    CloseOnClick(BackButton());
    // i is captured by value, so each button keeps its own index; a reference would dangle once
    // the loop is over.
    for (int i = 0; i < std::ssize(_options); ++i) OnClick(_options[i].button, [this, i] { PurchaseClick(i); });
}

// Before the window is seen, so that it does not come up empty.
void SupremePassWindowBase::OnShowAnimationStartHandler() {
    UIWindow::OnShowAnimationStartHandler();
    // Without a parser there are no benefits to show. An override of ShowBenefits can rely on
    // _carouselParser for the same reason.
    if (_carouselParser) ShowBenefits();
}

void SupremePassWindowBase::ShowBenefits() {
    if (_rewardsList) _rewardsList->SetContent(_carouselParser->GetCarouselRewards());
}

void LurvanSupremePassWindow::ShowBenefits() {
    if (_carousel) {
        _carousel->SetContent(_carouselParser->GetCarouselRewards());
        _carousel->StartCarousel();
    }
    // The list has a parser of its own here, which must be set wherever the list is: the check
    // before ShowBenefits covers _carouselParser alone.
    if (_rewardsList) _rewardsList->SetContent(_rewardsListCarouselParser->GetCarouselRewards());
}

void LurvanSupremePassWindow::RemoveListeners() {
    if (_carousel) _carousel->StopCarousel();
}
