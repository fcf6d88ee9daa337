#pragma once

#include "ui/window/UIWindow.h"

class Image;
class IRewardDisplayData;
class Text;

// A one-time gift with a word of explanation. Claiming it is the only way out.
class CompensationPopup : public UIWindow {
    REFLECTED(CompensationPopup);

    void SetReward(const IRewardDisplayData& reward);
    void SetText(const std::string& text, const std::string& header);

    Event<> ClaimClick;

private:
    void AddListeners() override;

    Ref<Text> _headerLabel;
    Ref<Text> _infoLabel;
    Ref<Text> _rewardLabel;
    Ref<Image> _rewardIcon;
    Ref<Button> _claimButton;
};
