#include "windows/boost/AdBoostPopup.h"

#include "economy/boosters/Booster.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/hud/boosters/ActiveBoosterViewLights.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(AdBoostPopup) {
    type.Base<UIWindow>()
        .Field("boosterViews", &AdBoostPopup::_boosterViews)
        .Field("multiplier", &AdBoostPopup::_multiplier)
        .Field("message", &AdBoostPopup::_message)
        .Field("boostButton", &AdBoostPopup::_boostButton)
        .Field("boostCaption", &AdBoostPopup::_boostCaption)
        .Field("boostGain", &AdBoostPopup::_boostGain)
        .Field("subscriptionButton", &AdBoostPopup::_subscriptionButton);
}

DESCRIBE(MarrokAdBoostPopup) {
    type.Base<AdBoostPopup>()
        .Field("lights", &MarrokAdBoostPopup::_lights)
        .Field("tierRows", &MarrokAdBoostPopup::_tierRows)
        .Field("tierMultipliers", &MarrokAdBoostPopup::_tierMultipliers);
}

void AdBoostPopup::SetBooster(Booster& booster, TimeSpan maxTime, bool isSubscriptionActive) {
    for (const auto& view : _boosterViews) {
        view->SetBooster(booster, maxTime);
        view->SetSubscriptionState(isSubscriptionActive);
    }
}

void AdBoostPopup::SetOffer(const Booster& booster, Offer offer, bool offerSubscription) {
    const bool subscribed = offer == Offer::Subscribed;
    const bool onSale = offer == Offer::Free || offer == Offer::Video;
    const int running = subscribed ? booster.BoosterMaxMultiplier() : booster.Multiplier();
    _multiplier->SetText(fmt::format("x{}", running > 1 ? running : booster.NextBoosterMultiplier()));
    _message->SetText(subscribed    ? "boost_subscribed"
                      : !onSale     ? "boost_full"
                      : running > 1 ? "boost_running"
                                    : "boost_idle");

    _subscriptionButton->Node().SetActive(offerSubscription);
    _boostButton->Node().SetActive(onSale);
    if (!onSale) return;
    const TimeSpan added = TimeSpan::FromMinutes(booster.NextTimeBoostMinutes());
    _boostCaption->SetText(offer == Offer::Free ? "boost_free" : "boost_video");
    _boostGain->SetText({{"MULT", std::to_string(booster.NextBoosterMultiplier())},
                         {"TIME", TimeSpanExtensions::FormatTimeSpanForDisplayBonusNoCapHours(added)}});
}

void AdBoostPopup::AddListeners() {
    CloseOnClick(BackButton());
    OnClick(_boostButton, [this] { BoostClick(); });
    OnClick(_subscriptionButton, [this] { SubscriptionClick(); });
}

void MarrokAdBoostPopup::SetBooster(Booster& booster, TimeSpan maxTime, bool isSubscriptionActive) {
    AdBoostPopup::SetBooster(booster, maxTime, isSubscriptionActive);
    const std::vector<BoosterLevelData>& tiers = booster.BoosterLevels();
    for (std::size_t i = 0; i < _tierRows.size(); ++i) {
        _tierRows[i]->SetActive(i < tiers.size());
        if (i < tiers.size()) _tierMultipliers[i]->SetText(fmt::format("x{}", tiers[i].multiplier));
    }
}

void MarrokAdBoostPopup::AddListeners() {
    AdBoostPopup::AddListeners();
    _lights->StartBlinkingAnimationCoroutine();
}

void MarrokAdBoostPopup::RemoveListeners() { _lights->StopBlinkingAnimationCoroutine(); }
