#pragma once

#include "engine/core/DateTime.h"
#include "framework/values/BigValue.h"
#include "ui/window/UIWindow.h"

class LocalizedLabel;

// What the windows for time away and for a time warp share: a span of time, and cash to collect as it is or, after a
// video, doubled.
class EarningsWindow : public UIWindow {
    REFLECTED(EarningsWindow);

    static constexpr int VideoMultiplier = 2;

    void SetTimeLabel(TimeSpan time);
    // Where the coins fly from.
    Rect GetResourceBounds() const;

    // With the multiplier asked for.
    Event<int> CollectClickAction;

protected:
    void AddListeners() override;

    Ref<Button> _collectButton;
    Ref<Button> _watchAdButton;
    Ref<LocalizedLabel> _timeLabel;
};
