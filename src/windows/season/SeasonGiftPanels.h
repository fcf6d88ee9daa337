#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "rewards/gifts/FreeGift.h"
#include "rewards/gifts/GiftsForAdsSystem.h"

class Button;
class Image;
class InfoButton;
class LocalizedLabel;
class Slider;
class Text;

// One free gift of the season pass.
class AFreeGiftView : public Component {
    REFLECTED(AFreeGiftView);

    virtual void Dispose() { _disposables.Clear(); }
    virtual void SetFreeGift(const FreeGift& gift) = 0;
    void TriggerClaimClick() { ClaimClick(); }

    Event<> ClaimClick;

protected:
    // "+" and the medal icon before the count.
    static std::string MedalText(int medalIconSize, int medalIconVOffset, int medals);
    // Until the next gift is ready, as "01:05:00"; whole days are not shown.
    static std::string RemainingText(TimeSpan remaining);
    static void ShowInfoFor(const Ref<InfoButton>& infoButton, const std::shared_ptr<Reward>& reward);

    DisposableGroup _disposables;
};

// A card with a tint over it while locked, and the claim button counting down to the next gift.
class MarrokFreeGiftView : public AFreeGiftView {
    REFLECTED(MarrokFreeGiftView);

    void SetFreeGift(const FreeGift& gift) override;

private:
    void RefreshButton();

    Ref<Text> _rewardName;
    Ref<Text> _medalsLabel;
    int _medalIconSize = 85;
    int _medalIconVOffset = 3;
    Ref<LocalizedLabel> _buttonDescription;
    Ref<Image> _rewardIcon;
    Ref<Button> _claimButton;
    Ref<InfoButton> _infoButton;
    std::vector<Ref<SceneObject>> _lockedElements, _unlockedElements, _claimedElements;
};

// A tile that tells when it unlocks, with a badge once it can be taken.
class QuenlockFreeGiftView : public AFreeGiftView {
    REFLECTED(QuenlockFreeGiftView);

    void SetFreeGift(const FreeGift& gift) override;

private:
    void Refresh();

    Ref<Text> _medalsLabel;
    Ref<LocalizedLabel> _description;
    Ref<Image> _rewardIcon;
    Ref<SceneObject> _rewardClaimedPanel, _rewardAvailablePanel;
    Ref<Button> _claimButton;
    Ref<SceneObject> _notificationBadge;
    Ref<InfoButton> _infoButton;
};

enum class FreeGiftsOrder { FromLeft = 0, FromRight = 1 };
DESCRIBE_ENUM(FreeGiftsOrder, FromLeft, FromRight);

// The row of free gifts. A tap on any of them claims the next one.
class FreeGiftsPanel : public Component {
    REFLECTED(FreeGiftsPanel);

    void SetFreeGifts(const std::vector<FreeGift>& gifts);
    void AddListeners();
    void RemoveListeners() { _disposables.Clear(); }

    Event<> ClaimClick;

private:
    FreeGiftsOrder _freeGiftsOrder = FreeGiftsOrder::FromRight;
    std::vector<Ref<AFreeGiftView>> _freeGiftViews;
    DisposableGroup _disposables;
};

// One gift of the row that is paid for with videos.
class GiftsForAdsElementBase : public Component {
    REFLECTED(GiftsForAdsElementBase);

    virtual void Dispose() { _disposables.Clear(); }
    virtual void SetReward(const FreeGift& gift);
    void TryClaimReward() { ClaimClick(); }

    Event<> ClaimClick;

protected:
    Ref<Image> _rewardIcon;
    Ref<Button> _claimButton;
    Ref<InfoButton> _infoButton;
    FreeGift _rewardData;
    DisposableGroup _disposables;
};

class GiftsForAdsElement : public GiftsForAdsElementBase {
    REFLECTED(GiftsForAdsElement);

    void SetReward(const FreeGift& gift) override;

private:
    Ref<Text> _rewardName;
    Ref<Text> _medalsAmount;
    int _medalIconSize = 85;
    int _medalIconVOffset = 3;
    Ref<SceneObject> _claimPanel;
    std::vector<Ref<SceneObject>> _claimedPanels;
};

// The gifts for videos and the main prize that ten videos open.
class GiftsForAdsPanelBase : public Component {
    REFLECTED(GiftsForAdsPanelBase);

    virtual void SetRewards(const GiftsForAdsSystem::GiftsForAdsGifts& gifts);
    virtual void AddListeners();
    virtual void RemoveListeners() { _disposables.Clear(); }
    virtual void RefreshTimer(long) {}

    Event<> ClaimClick;
    Event<> ClaimMainPrizeClick;

protected:
    void OnEnable() override { RefreshTimer(0); }
    virtual void ClaimRewardHandler() { ClaimClick(); }
    virtual void ClaimMainPrizeHandler() { ClaimMainPrizeClick(); }

    std::vector<Ref<GiftsForAdsElementBase>> _views;
    Ref<Button> _mainPrizeClaimButton;
    Ref<Slider> _adsWatchedSlider;
    Ref<Text> _adsWatchedText;
    DisposableGroup _disposables;
};

class GiftsForAdsPanel : public GiftsForAdsPanelBase {
    REFLECTED(GiftsForAdsPanel);

    void SetRewards(const GiftsForAdsSystem::GiftsForAdsGifts& gifts) override;
    void RefreshTimer(long) override;

private:
    Ref<InfoButton> _mainPrizeInfoButton;
    Ref<Text> _mainPrizeTitleText;
    int _medalIconSize = 85;
    int _medalIconVOffset = 3;
    std::vector<Ref<SceneObject>> _mainPrizeClaimedPanels;
    Ref<LocalizedLabel> _resetTimeText;
};
