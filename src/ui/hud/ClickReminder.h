#pragma once

#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

class Button;
class Image;

// Lights up a button until it is tapped, and again after the player has been away for a while.
class ClickReminder : public Component {
    REFLECTED(ClickReminder);

    static constexpr int MinutesOfflineBetweenDisplay = 20;

    void SetImagesActive(bool active);

private:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    std::vector<Ref<Image>> _reminderImages;
    Ref<Button> _buttonToObserve;
    std::optional<DateTime> _lastPauseTime;
};
