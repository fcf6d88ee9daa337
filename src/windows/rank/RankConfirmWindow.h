#pragma once

#include <memory>

#include "ui/window/UIWindow.h"

class Image;
class IRewardDisplayData;
class Text;

class IRankConfirmWindow {
public:
    virtual ~IRankConfirmWindow() = default;
    // Null for a rank without a reward.
    virtual void SetRewards(const std::shared_ptr<IRewardDisplayData>& rewardsData) = 0;

    Event<> ConfirmAction;
};

// The last question before a rank-up, beside the reward that it brings.
class RankConfirmWindow : public UIWindow, public IRankConfirmWindow {
    REFLECTED(RankConfirmWindow);

    void SetRewards(const std::shared_ptr<IRewardDisplayData>& rewardsData) override;

private:
    void AddListeners() override;

    Ref<Button> _closeButton, _cancelButton, _confirmButton;
    Ref<Image> _portrait;
};

// Also shows both ranks, and whether the next one brings new stages and managers.
class LurvanRankConfirmWindow : public RankConfirmWindow {
    REFLECTED(LurvanRankConfirmWindow);

    void SetRewards(const std::shared_ptr<IRewardDisplayData>& rewardsData) override;

private:
    Ref<Text> _leftBadge, _rightBadge;
    // New dancers, their stages, new managers, and the reward.
    Ref<SceneObject> _crops, _fields, _managers, _chest;
};
