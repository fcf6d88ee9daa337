#pragma once

#include "framework/events/GameEvent.h"
#include "ui/window/UIWindow.h"

class BigValue;
class FreeGiftsPanel;
class FreeGiftsSystem;
class GiftsForAdsSystem;
class GiftsForAdsPanelBase;
class Image;
class LocalizedLabel;
class SeasonMissionsPanel;
class SeasonRewardsPanel;
class Text;

// PreviousPanel is no tab: it leaves the open one as it is.
enum class SeasonPassWindowPanel { Missions = 0, Rewards = 1, PreviousPanel = 2, FreeGifts = 3 };

// The running season on one screen: a header, and tabs for its missions, its ladder and its gifts.
class SeasonPassWindow : public UIWindow {
    REFLECTED(SeasonPassWindow);

    // Turns an open window to that tab.
    struct SwitchSeasonPassTab : GameEvent {
        explicit SwitchSeasonPassTab(SeasonPassWindowPanel panel) : panel(panel) {}

        SeasonPassWindowPanel panel;
    };

    SeasonMissionsPanel& GetSeasonMissionsPanel() const;
    SeasonRewardsPanel& GetSeasonRewardsPanel() const;
    FreeGiftsPanel& GetFreeGiftsPanel() const;
    // May be empty.
    Ref<GiftsForAdsPanelBase> GetGiftsForAdsPanel() const { return _giftsForAdsPanel; }

    void OpenTab(SeasonPassWindowPanel panel);
    void OnSwitchTabEvent(const SwitchSeasonPassTab& event) { OpenTab(event.panel); }
    // The header: the season's number, name, banner and pattern.
    void SetSeason(int id);
    void SetTimeLeft(const std::string& formattedTime);
    void SetSeasonPassPremiumActive(bool isActive);
    void SetBadge(int giftsToClaim);
    void SetSoftCurrency(const BigValue& value);
    void SetIntermediateCurrency(int value);
    void SetHardCurrency(int value);
    static int CountGiftsToClaim(const FreeGiftsSystem& freeGiftsSystem, const GiftsForAdsSystem& giftsForAdsSystem);

    Event<> SeasonPassButtonClicked;

protected:
    void AddListeners() override;
    void RemoveListeners() override;

private:
    void SetGameplayCameraActive(bool active) const;

    Ref<Button> _closeButton;
    Ref<LocalizedLabel> _headerInfoLabel;
    Ref<Button> _seasonPassButton;
    Ref<LocalizedLabel> _seasonEndsInLabel;
    Color _seasonEndsLabelColor{1, 1, 1, 1};
    Ref<Button> _rewardsTab, _missionsTab, _freeGiftsTab;
    std::vector<Ref<SceneObject>> _rewardsElements, _missionsElements, _freeGiftsElements;
    Ref<SeasonMissionsPanel> _seasonMissionsPanel;
    Ref<SeasonRewardsPanel> _seasonRewardsPanel;
    Ref<FreeGiftsPanel> _freeGiftsPanel;
    Ref<GiftsForAdsPanelBase> _giftsForAdsPanel;
    Ref<SceneObject> _giftsBadge;
    Ref<Text> _giftsBadgeLabel;
    Ref<Text> _seasonNumberText;
    Color _seasonNumberColor{1, 1, 1, 1};
    Ref<Text> _seasonNameText, _seasonDescriptionText;
    Ref<Image> _seasonBanner, _seasonPattern;
    Ref<Text> _softLabel, _intermediateLabel, _hardLabel;
};
