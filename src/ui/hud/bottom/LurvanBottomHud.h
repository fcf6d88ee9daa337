#pragma once

#include "engine/core/tween/Ease.h"
#include "ui/hud/bottom/BottomHud.h"

// Its store badge counts all that is free: the chests, and the stacked uses of store items.
class LurvanBottomHud : public BottomHud {
    REFLECTED(LurvanBottomHud);

    void SetNumFreeChestAvailable(int count) override;

private:
    void AddListeners() override;
    void SetNotificationBadge();

    int _freeChests = 0;
};

// Swells and shrinks its object for as long as it is enabled.
class LurvanStorePulse : public Component {
    REFLECTED(LurvanStorePulse);

    void Restart();

private:
    void OnEnable() override { Restart(); }
    void OnDisable() override { _pulse.Dispose(); }

    float _pulseScale = 1.1f;
    float _pulseDuration = 1;
    Ease _pulseEase = Ease::Linear;
    Subscription _pulse;
};
