#pragma once

#include <memory>

#include "engine/scene/Component.h"

class Image;
class InfoButton;
class IRewardDisplayData;
class LocalizedLabel;

// A chest's picture and name, with its contents behind an info button.
class ChestRewardViewWithInfoButton : public Component {
    REFLECTED(ChestRewardViewWithInfoButton);

    void SetReward(const std::shared_ptr<IRewardDisplayData>& reward);
    void Dispose();

private:
    bool _nameTheme = false;
    Ref<LocalizedLabel> _rewardName;
    Ref<Image> _rewardIcon;
    Ref<InfoButton> _infoButton;
};
