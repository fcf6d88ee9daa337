#pragma once

#include "engine/core/async/Task.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/hud/boosters/AActiveBoosterView.h"
#include "ui/hud/boosters/AdBoostLightsController.h"

class LocalizedLabel;

// The boost popup's video was watched. Sent before the booster is renewed.
struct SuccessRenewBoosterGameEvent {};

// The booster as rows of lamps. Those that a video would light blink, and light up one by one once it is watched.
class ActiveBoosterViewLights : public AActiveBoosterView {
    REFLECTED(ActiveBoosterViewLights);

    void SetBooster(Booster& activeBooster, TimeSpan maxTime) override;
    void RefreshState();

    // For its popup, as that opens and closes.
    void StartBlinkingAnimationCoroutine();
    void StopBlinkingAnimationCoroutine();
    void OnRenewBooster();

protected:
    void OnEnable() override { RefreshRemainingTime(_lastMaxTime); }
    void OnDisable() override;
    void RefreshRemainingTime(TimeSpan maxTime) override;
    // The time left on a clock; one at rest reads zero.
    virtual std::string TimeText() const {
        return IsRunning() ? TimeSpanExtensions::FormatAsClock(TimeLeft()) : std::string(StoppedClock);
    }

private:
    int CurrentLevel() const;
    Task<> Blink();
    Task<> Renew();
    void PlayBlinkSound(bool isOn) const;
    void BounceRenewButton();

    // Alpha per second, and the rest at either end.
    float _blinkAnimationSpeed = 1;
    float _blinkAnimationDelay = 0.1f;
    // In seconds: a won lamp's fade, the gap to the next, and each half of the spark.
    float _renewAnimationSpeed = 0.25f;
    float _renewAnimationDelay = 0.15f;
    float _sparkAnimationSpeed = 1;
    float _sparkAnimationSize = 1;
    float _renewAnimationPitchIncrease = 0.1f;
    AdBoostLightsController _lightsController;
    Ref<SceneObject> _renewButton;
    Ref<LocalizedLabel> _remainingTimeLabel;
    bool _ignoreBoosterVersion = false;

    float _blinkAnimationState = 0;
    bool _lockNextBoostAnimation = false;
    Subscription _blinkingCoroutine;
    Subscription _renewCoroutine;
};

class LurvanActiveBoosterViewLights : public ActiveBoosterViewLights {
    REFLECTED(LurvanActiveBoosterViewLights);

private:
    std::string TimeText() const override { return InUnits(IsRunning() ? TimeLeft() : TimeSpan::Zero()); }
};
