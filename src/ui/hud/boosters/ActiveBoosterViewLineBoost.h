#pragma once

#include <vector>

#include "engine/core/rx/Event.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/hud/boosters/AActiveBoosterView.h"

class LocalizedLabel;
class Text;

// One stage's boost, with its two offers: a video for some minutes, and a purchase for good.
// It takes the payment and reports; its window applies the boost.
class ActiveBoosterViewLineBoost : public AActiveBoosterView {
    REFLECTED(ActiveBoosterViewLineBoost);

    void SetBooster(Booster& activeBooster, TimeSpan maxTime) override;
    void SetSubscriptionState(bool isPermanentBoostActive) override;
    // The name of the stage's production type, which picks the product.
    void SetCurrentLineId(std::string lineId);
    // Stops following the booster and the buttons.
    virtual void Unbind() { _disposables.Clear(); }

    Event<> OnLineBoostAd;
    Event<> OnLineBoostPermanent;

protected:
    void OnDisable() override { Unbind(); }
    void RefreshRemainingTime(TimeSpan maxTime) override;
    // The time left on a clock; one at rest reads zero.
    virtual std::string TimeText() const {
        return IsRunning() ? TimeSpanExtensions::FormatAsClock(TimeLeft()) : std::string(StoppedClock);
    }
    virtual void OnPermanentBoostSuccess() { OnLineBoostPermanent(); }

    // These skip what the template lacks.
    void OnClick(const Ref<Button>& button, std::function<void()> handler);
    void RefreshRemainingTimeLabel(const Ref<LocalizedLabel>& label) const;

private:
    void RefreshNextBonusTime();
    void WatchVideo();
    void BuyPermanentBoost();

    Ref<Button> _lineBoostButtonAd;
    Ref<Button> _lineBoostButtonPermanent;
    Ref<Text> _timeBonusText;
    Ref<Text> _permanentPriceText;
    Ref<LocalizedLabel> _remainingTimeLabel;
    // With the running multiplier, or else the one on offer, as MULT.
    Ref<LocalizedLabel> _multiplierLabel;
    Ref<Slider> _remainingTimeSlider;
    Ref<Slider> _nextBonusTimeSlider;
    Ref<SceneObject> _permanentPanel;
    std::string _currentLineId;
};

// With a popup that explains the boost and has a timer of its own.
class ActiveBoosterViewLineBoostA : public ActiveBoosterViewLineBoost {
    REFLECTED(ActiveBoosterViewLineBoostA);

    void SetBooster(Booster& activeBooster, TimeSpan maxTime) override;
    void Unbind() override;
    void PopupOpenClose(bool open) { Show(_popupObject, open); }

private:
    void RefreshRemainingTime(TimeSpan maxTime) override;
    void OnPermanentBoostSuccess() override;

    Ref<Button> _openPopupButton;
    Ref<Button> _closePopupButton;
    Ref<SceneObject> _popupObject;
    Color _descriptionSecondColor{0.984f, 0.769f, 0.059f};
    Ref<LocalizedLabel> _popupDescription;
    Ref<LocalizedLabel> _popupRemainingTimeLabel;
    Ref<Slider> _popupRemainingTimeSlider;
    Ref<Slider> _popupNextBonusTimeSlider;
};

class LurvanActiveBoosterViewLineBoostA : public ActiveBoosterViewLineBoostA {
    REFLECTED(LurvanActiveBoosterViewLineBoostA);

private:
    std::string TimeText() const override { return InUnits(IsRunning() ? TimeLeft() : TimeSpan::Zero()); }
};

// Shows one offer at a time, with a button to switch.
class ActiveBoosterViewLineBoostB : public ActiveBoosterViewLineBoost {
    REFLECTED(ActiveBoosterViewLineBoostB);

    enum class ModeType { Ad, Permanent };

    void SetBooster(Booster& activeBooster, TimeSpan maxTime) override;

private:
    void SetMode(ModeType mode);

    Ref<Button> _switchModeButton;
    std::vector<Ref<SceneObject>> _adModeElements;
    std::vector<Ref<SceneObject>> _permanentModeElements;
    ModeType _mode = ModeType::Ad;
};

// Shows both offers side by side.
class ActiveBoosterViewLineBoostC : public ActiveBoosterViewLineBoost {
    REFLECTED(ActiveBoosterViewLineBoostC);
};
