#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

class Booster;
class Button;
class Slider;

// Shows the state of a timed booster, and follows it while enabled.
class AActiveBoosterView : public Component {
    REFLECTED(AActiveBoosterView);

    const Ref<Booster>& BindedBooster() const { return _bindedBooster; }
    bool IsSubscriptionActive() const { return _isSubscriptionActive; }
    // What opens the boost popup. Only a view that has one can serve in the bottom HUD.
    virtual Ref<Button> SelectButton() const { return {}; }

    // `maxTime` is the full length of its time bars.
    virtual void SetBooster(Booster& activeBooster, TimeSpan maxTime);
    // Switches between the look that offers a video and that of a boost which never ends.
    virtual void SetSubscriptionState(bool isSubscriptionActive);

protected:
    void OnDisable() override { _disposables.Clear(); }
    // Called whenever the time left changes.
    virtual void RefreshRemainingTime(TimeSpan maxTime) {}

    bool IsRunning() const;
    // Zero unless a booster is bound and running.
    TimeSpan TimeLeft() const;
    // "26h 5m 3s" and "26:05:03".
    static std::string InUnits(TimeSpan time);
    // What a label's clock reads while no boost runs.
    static constexpr std::string_view StoppedClock = "0:00:00";

    // These skip what the template lacks.
    static void Show(const Ref<SceneObject>& object, bool shown);
    void ShowTimeLeft(const Ref<Slider>& bar, TimeSpan maxTime) const;
    void ShowTimeAfterNextBoost(const Ref<Slider>& bar, TimeSpan maxTime) const;

    Ref<Booster> _bindedBooster;
    TimeSpan _lastMaxTime;
    // Cleared with every SetBooster.
    DisposableGroup _disposables;

private:
    Ref<SceneObject> _adPanel;
    Ref<SceneObject> _supremePassPanel;
    bool _isSubscriptionActive = false;
};
