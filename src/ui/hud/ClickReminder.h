#pragma once

#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

class Button;
class Image;

// Lights up a button until it is tapped, and again after the player has been away for a while. The light may lie
// outside the button; it goes out while the button is hidden, and comes back with it.
class ClickReminder : public Component {
    REFLECTED(ClickReminder);

    static constexpr int MinutesOfflineBetweenDisplay = 20;

    void SetImagesActive(bool active);

private:
    void Awake() override;
    void OnEnable() override { ShowImages(); }
    void OnDisable() override { ShowImages(); }
    void OnApplicationPause(bool paused) override;
    void ShowImages();

    std::vector<Ref<Image>> _reminderImages;
    Ref<Button> _buttonToObserve;
    std::optional<DateTime> _lastPauseTime;
    bool _reminding = false;
};
