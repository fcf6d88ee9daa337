#pragma once

#include "engine/core/DateTime.h"
#include "ui/window/UIWindow.h"

class AActiveBoosterView;
class ActiveBoosterViewLights;
class Booster;
class LocalizedLabel;
class Text;

class IAdBoostPopup {
public:
    // What the next boost costs, or why there is none.
    enum class Offer { Free, Video, Full, Subscribed };

    virtual ~IAdBoostPopup() = default;

    virtual void SetBooster(Booster& booster, TimeSpan maxTime, bool isSubscriptionActive) = 0;
    virtual void SetOffer(const Booster& booster, Offer offer, bool offerSubscription) = 0;

    Event<> BoostClick;
    Event<> SubscriptionClick;
};

// Sells the company's booster, a tier for each video.
class AdBoostPopup : public UIWindow, public IAdBoostPopup {
    REFLECTED(AdBoostPopup);

    void SetBooster(Booster& booster, TimeSpan maxTime, bool isSubscriptionActive) override;
    void SetOffer(const Booster& booster, Offer offer, bool offerSubscription) override;

protected:
    void AddListeners() override;

private:
    std::vector<Ref<AActiveBoosterView>> _boosterViews;
    Ref<Text> _multiplier;
    Ref<LocalizedLabel> _message;
    Ref<Button> _boostButton;
    Ref<LocalizedLabel> _boostCaption;
    Ref<LocalizedLabel> _boostGain;
    Ref<Button> _subscriptionButton;
};

// The club's: a row of lamps for each tier.
class MarrokAdBoostPopup : public AdBoostPopup {
    REFLECTED(MarrokAdBoostPopup);

    void SetBooster(Booster& booster, TimeSpan maxTime, bool isSubscriptionActive) override;

private:
    void AddListeners() override;
    void RemoveListeners() override;

    Ref<ActiveBoosterViewLights> _lights;
    std::vector<Ref<SceneObject>> _tierRows;
    std::vector<Ref<Text>> _tierMultipliers;
};
