#pragma once

#include <optional>

#include "engine/core/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Image;
class LocalizedLabel;

struct LoadingScreenTip {
    REFLECTED_RECORD(LoadingScreenTip);

    std::string LocalizationKey;
    // Shown with the icon of the week's event, if there is one.
    bool isEventTip = false;
    Sprite Icon;
};

// The splash's panel of changing tips. It stays hidden until the player's language is known.
class GameDidYouKnowTipElement : public Component {
    REFLECTED(GameDidYouKnowTipElement);

    void ShowTip();
    // Stops the changing; the last tip stays.
    void HideTip();

private:
    Task<> ShowWhenLocalized();
    void SetRandomTip();
    void SetTip(const LoadingScreenTip& tip);

    Ref<LocalizedLabel> _tipPanelHeader;
    Ref<Image> _tipTextIcon;
    Ref<LocalizedLabel> _tipTextField;
    std::vector<LoadingScreenTip> _loadingScreenTips;
    float _changeIntervalInSeconds = 5;

    Subscription _waiting;
    Subscription _update;
    std::optional<double> _lastHideTime;
};
