#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

class CanvasGroup;

// Keeps a banner beside the bottom bar: seen while the bar is, and out of sight and untouchable while a dialog has put
// the bar away, so that the banner never lies over a window's own buttons.
class BannerStrip : public Component {
    REFLECTED(BannerStrip);

    bool IsShown() const { return _shown; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetShown(bool shown);

    Ref<CanvasGroup> _group;
    bool _shown = true;
    DisposableGroup _listeners;
};
