/*
 * Runs the season screen: it switches tabs, fills the header for the current season and passes
 * state down to the missions, rewards and gifts panels. A tab is a list of scene objects shown or
 * hidden together, chosen by a click or by an event. Adding listeners also starts those of the
 * nested panels, draws the header and turns the gameplay camera off; removing them ends the
 * listeners and turns the camera on, so the two calls belong together. Currency, time left and
 * pass state are pushed in through setters, while the gifts badge is recounted here.
 */
#include "windows/season/SeasonPassWindow.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "framework/values/BigValue.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "windows/season/SeasonGiftPanels.h"
#include "windows/season/SeasonMissionsPanel.h"
#include "windows/season/SeasonRewardsPanel.h"
#include "world/input/CameraSystem.h"

namespace {

// Empty entries are skipped, so a template may leave slots in a list unfilled.
void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(shown);
    }
}

}  // namespace

DESCRIBE(SeasonPassWindow) {
    type.Base<UIWindow>()
        .Field("headerInfoLabel", &SeasonPassWindow::_headerInfoLabel)
        .Field("closeButton", &SeasonPassWindow::_closeButton)
        .Field("seasonPassButton", &SeasonPassWindow::_seasonPassButton)
        .Field("seasonEndsInLabel", &SeasonPassWindow::_seasonEndsInLabel)
        .Field("seasonEndsLabelColor", &SeasonPassWindow::_seasonEndsLabelColor)
        .Field("rewardsTab", &SeasonPassWindow::_rewardsTab)
        .Field("missionsTab", &SeasonPassWindow::_missionsTab)
        .Field("freeGiftsTab", &SeasonPassWindow::_freeGiftsTab)
        .Field("rewardsElements", &SeasonPassWindow::_rewardsElements)
        .Field("missionsElements", &SeasonPassWindow::_missionsElements)
        .Field("freeGiftsElements", &SeasonPassWindow::_freeGiftsElements)
        .Field("seasonMissionsPanel", &SeasonPassWindow::_seasonMissionsPanel)
        .Field("seasonRewardsPanel", &SeasonPassWindow::_seasonRewardsPanel)
        .Field("freeGiftsPanel", &SeasonPassWindow::_freeGiftsPanel)
        .Field("giftsForAdsPanel", &SeasonPassWindow::_giftsForAdsPanel)
        .Field("giftsBadge", &SeasonPassWindow::_giftsBadge)
        .Field("giftsBadgeLabel", &SeasonPassWindow::_giftsBadgeLabel)
        .Field("seasonNumberText", &SeasonPassWindow::_seasonNumberText)
        .Field("seasonNumberColor", &SeasonPassWindow::_seasonNumberColor)
        .Field("seasonNameText", &SeasonPassWindow::_seasonNameText)
        .Field("seasonDescriptionText", &SeasonPassWindow::_seasonDescriptionText)
        .Field("seasonBanner", &SeasonPassWindow::_seasonBanner)
        .Field("seasonPattern", &SeasonPassWindow::_seasonPattern)
        .Field("softLabel", &SeasonPassWindow::_softLabel)
        .Field("intermediateLabel", &SeasonPassWindow::_intermediateLabel)
        .Field("hardLabel", &SeasonPassWindow::_hardLabel);
}

// These three panels are dereferenced unchecked, here and in the listener methods, so the template
// must supply them, unlike the panel of gifts for ads.
SeasonMissionsPanel& SeasonPassWindow::GetSeasonMissionsPanel() const { return *_seasonMissionsPanel; }
SeasonRewardsPanel& SeasonPassWindow::GetSeasonRewardsPanel() const { return *_seasonRewardsPanel; }
FreeGiftsPanel& SeasonPassWindow::GetFreeGiftsPanel() const { return *_freeGiftsPanel; }

void SeasonPassWindow::AddListeners() {
    CloseOnClick(_closeButton);
    OnClick(_rewardsTab, [this] { OpenTab(SeasonPassWindowPanel::Rewards); });
    OnClick(_missionsTab, [this] { OpenTab(SeasonPassWindowPanel::Missions); });
    OnClick(_freeGiftsTab, [this] { OpenTab(SeasonPassWindowPanel::FreeGifts); });
    _disposables += EventsManager::AddListener<SwitchSeasonPassTab>(
        [this](const SwitchSeasonPassTab& event) { OnSwitchTabEvent(event); });
    OnClick(_seasonPassButton, [this] { SeasonPassButtonClicked(); });

    _freeGiftsPanel->AddListeners();
    _seasonMissionsPanel->AddListeners();
    _seasonRewardsPanel->AddListeners();
    if (_giftsForAdsPanel) _giftsForAdsPanel->AddListeners();

    // Shared by the first fill, two events and a timer. With either gift system absent the badge
    // keeps its last state.
    const auto refreshBadge = [this] {
        const Ref<FreeGiftsSystem> free = Systems::Find<FreeGiftsSystem>();
        const Ref<GiftsForAdsSystem> forAds = Systems::Find<GiftsForAdsSystem>();
        if (free && forAds) SetBadge(CountGiftsToClaim(*free, *forAds));
    };
    refreshBadge();
    _disposables += EventsManager::AddListener<FreeGiftsSystem::FreeGiftsStateChanged>(refreshBadge);
    _disposables += EventsManager::AddListener<GiftsForAdsSystem::RefreshGiftsForAds>(refreshBadge);
    // Recounts at intervals too, so a count that changes without either event still reaches the
    // badge.
    _disposables += Observables::Interval(1).Subscribe(refreshBadge);

    // A window left open across the end of a season closes.
    _disposables += EventsManager::AddListener<SeasonNumberChangedGameEvent>([this] { TriggerClose(); });

    // With no running season the header keeps the template's content. It is not redrawn for a new
    // season, since the window closes then.
    if (const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>(); seasons && seasons->CurrentInstance())
        SetSeason(seasons->CurrentInstance()->Id());
    SetGameplayCameraActive(false);
}

void SeasonPassWindow::RemoveListeners() {
    _seasonRewardsPanel->RemoveListeners();
    _seasonMissionsPanel->RemoveListeners();
    _freeGiftsPanel->RemoveListeners();
    if (_giftsForAdsPanel) _giftsForAdsPanel->RemoveListeners();
    _disposables.Clear();
    SetGameplayCameraActive(true);
}

// AddListeners passes false and RemoveListeners true; a path that skipped the second would leave
// the main camera off. With no camera system it does nothing.
void SeasonPassWindow::SetGameplayCameraActive(bool active) const {
    if (const Ref<CameraSystem> cameras = Systems::Find<CameraSystem>()) cameras->MainCam().SetActive(active);
}

void SeasonPassWindow::SetSeason(int id) {
    SeasonPassSettings::SeasonPassRewardsSets& sets = SeasonPassSystem::Settings().RewardsSets();
    if (_seasonNumberText) {
        // For season 12 the text is the localized word, a space and 12, and only the 12 takes the
        // colour.
        _seasonNumberText->SetText(
            Strings::Format("{0} <color=#{1}>{2}</color>", Localize::Text("season"), _seasonNumberColor.ToHex(), id));
        // The number appears from the first cycling season on: if that were 5, season 4 would hide
        // it and season 5 show it.
        _seasonNumberText->Node().SetActive(id >= sets.FirstSeasonToStartCycling());
    }
    if (_seasonNameText) _seasonNameText->SetText(sets.GetNameForCurrentInstance(id));
    if (_seasonDescriptionText) _seasonDescriptionText->SetText(sets.GetDescriptionForCurrentInstance(id));
    // A set without a banner keeps the template's.
    if (const Sprite banner = sets.GetCurrentRewardSet(id).banner; _seasonBanner && banner)
        _seasonBanner->SetSprite(banner);
    if (_seasonPattern) {
        const Sprite pattern = sets.GetScrollingPatternForCurrentInstance(id);
        // A set without a pattern switches the image off, where a missing banner leaves the old
        // one in place.
        _seasonPattern->SetEnabled(static_cast<bool>(pattern));
        if (pattern) _seasonPattern->SetSprite(pattern);
    }
}

void SeasonPassWindow::OpenTab(SeasonPassWindowPanel panel) {
    using enum SeasonPassWindowPanel;
    if (panel != Missions && panel != Rewards && panel != FreeGifts) {
        ShowAll(_rewardsElements, false);
        ShowAll(_missionsElements, false);
        ShowAll(_freeGiftsElements, false);
        return;
    }
    // One comparison of the three holds, so one group is shown and two are hidden. The calls run
    // in this order, so an object listed under two tabs ends up as the later call leaves it: one
    // shared by rewards and missions would be hidden on the rewards tab.
    ShowAll(_rewardsElements, panel == Rewards);
    ShowAll(_missionsElements, panel == Missions);
    ShowAll(_freeGiftsElements, panel == FreeGifts);
    if (panel == Missions) {
        _headerInfoLabel->SetText("season_missions_info");
    } else if (panel == Rewards) {
        _headerInfoLabel->SetText("season_rewards_info");
        // Comes after the ladder's objects are shown, and repeats whenever this tab is chosen,
        // even if it was already open.
        _seasonRewardsPanel->SnapToReward();
    } else {
        _headerInfoLabel->SetText("season_freegifts_info");
    }
}

void SeasonPassWindow::SetTimeLeft(const std::string& formattedTime) {
    _seasonEndsInLabel->SetText({{"TIME", formattedTime}, {"COLOR", "#" + _seasonEndsLabelColor.ToHex()}});
}

// Pushes one flag to what depends on it here: the pass button goes when the pass is active, and
// the ladder and missions panels are told the new state.
void SeasonPassWindow::SetSeasonPassPremiumActive(bool isActive) {
    if (_seasonPassButton) _seasonPassButton->Node().SetActive(!isActive);
    _seasonRewardsPanel->SetPremiumPassActive(isActive);
    _seasonMissionsPanel->SetPremiumPassActive(isActive);
    _seasonMissionsPanel->SetSeasonPassPanel(isActive);
}

void SeasonPassWindow::SetSoftCurrency(const BigValue& value) {
    if (_softLabel) _softLabel->SetText(value.ToString());
}

void SeasonPassWindow::SetIntermediateCurrency(int value) {
    if (_intermediateLabel) _intermediateLabel->SetText(std::to_string(value));
}

void SeasonPassWindow::SetHardCurrency(int value) {
    if (_hardLabel) _hardLabel->SetText(std::to_string(value));
}

void SeasonPassWindow::SetBadge(int giftsToClaim) {
    // Zero hides the badge, but the label is still written.
    if (_giftsBadge) _giftsBadge->SetActive(giftsToClaim > 0);
    if (_giftsBadgeLabel) _giftsBadgeLabel->SetText(std::to_string(giftsToClaim));
}

int SeasonPassWindow::CountGiftsToClaim(const FreeGiftsSystem& freeGiftsSystem,
                                        const GiftsForAdsSystem& giftsForAdsSystem) {
    // Two free gifts and one for an ad make a badge of 3.
    return freeGiftsSystem.RewardsToBeClaimedAmount() + giftsForAdsSystem.RewardsToBeClaimedAmount();
}
