#pragma once

#include "engine/core/Math.h"
#include "windows/season/SeasonGiftPanels.h"

class Graphic;

// The club's look of a free gift of the season pass: the gift's name and amount, its medals, and a dimmed picture once
// it has been taken. Its button counts down to the next gift.
class LurvanFreeGiftView : public AFreeGiftView {
    REFLECTED(LurvanFreeGiftView);

    void SetFreeGift(const FreeGift& gift) override;

private:
    void RefreshButton();

    Ref<Text> _rewardName;
    Ref<Text> _rewardQuantity;
    Ref<Text> _medalsLabel;
    Ref<LocalizedLabel> _buttonDescription;
    Ref<Image> _rewardIcon;
    Ref<Button> _claimButton;
    Ref<InfoButton> _infoButton;
    std::vector<Ref<SceneObject>> _lockedElements, _unlockedElements, _claimedElements;
    std::vector<Ref<Graphic>> _tintGraphics;
    Color _tintColor{0.5f, 0.5f, 0.5f, 1};
};

// A gift for one video: a chest stands alone, a currency shows its amount. Dimmed once taken.
class LurvanGiftsForAdsElement : public GiftsForAdsElementBase {
    REFLECTED(LurvanGiftsForAdsElement);

    void SetReward(const FreeGift& gift) override;

private:
    Ref<SceneObject> _claimPanel;
    std::vector<Ref<SceneObject>> _unclaimedPanels, _claimedPanels;
    Ref<Text> _medalsAmount;
    Ref<Text> _rewardAmount;
    Ref<Image> _chestRewardIcon;
    Ref<SceneObject> _chestRewardContainer, _currencyRewardContainer;
    std::vector<Ref<Graphic>> _tintGraphics;
    Color _tintColor{0.5f, 0.5f, 0.5f, 1};
};

// The row of gifts for videos with the count towards the main prize and the time until the row starts over, in the
// panel's own colour.
class LurvanGiftsForAdsPanel : public GiftsForAdsPanelBase {
    REFLECTED(LurvanGiftsForAdsPanel);

    void SetRewards(const GiftsForAdsSystem::GiftsForAdsGifts& gifts) override;
    void RefreshTimer(long tick) override;

private:
    std::string ExtraColor() const { return "#" + _extraColor.ToHex(); }

    Ref<InfoButton> _mainPrizeInfoButton;
    std::vector<Ref<SceneObject>> _mainPrizeClaimedPanels;
    Ref<Text> _resetTimeText;
    Ref<LocalizedLabel> _watchAdsText;
    Ref<SceneObject> _titleContainer;
    Color _extraColor{1, 0.86f, 0.29f, 1};
};
