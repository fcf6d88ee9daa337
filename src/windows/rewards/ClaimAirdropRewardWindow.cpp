/*
 * Offers an airdrop's reward for watching a video, and pays it or reports that the player
 * declined. The window draws the reward and the currencies and raises events; the mediator answers
 * them with Claim or Decline. Both outcomes go through ClaimAirdropWindowData::Report, which lets
 * only the first one reach the callback. After a watched video PlayReward hands the contract to
 * the site system, flies the icons and closes the window.
 */
#include "windows/rewards/ClaimAirdropRewardWindow.h"

#include "ads/InterstitialSettings.h"
#include "ads/InterstitialsSystem.h"
#include "ads/VideoAdFactory.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "ui/currency/PlayResourceContractCommand.h"
#include "ui/localization/Localize.h"
#include "ui/rewards/RewardPanel.h"
#include "ui/widgets/CurrencyPanel.h"

namespace {

constexpr int CoinsAfterVideo = 10;

}  // namespace

DESCRIBE(ClaimAirdropRewardWindow) {
    using Self = ClaimAirdropRewardWindow;
    type.Base<UIWindow>()
        .Field("watchAdButton", &Self::_watchAdButton)
        .Field("closeButton", &Self::_closeButton)
        .Field("rewardPanel", &Self::_rewardPanel)
        .Field("currencyPanel", &Self::_currencyPanel)
        .Field("claimText", &Self::_claimText);
}

void ClaimAirdropRewardWindow::SetReward(const std::shared_ptr<IRewardDisplayData>& rewardDisplayData) {
    _rewardPanel->SetReward(rewardDisplayData);
    if (!_claimText) return;
    // In review mode the label goes without the video icon and uses its own text, if that key
    // exists.
    if (Systems::Get<PluginManagerFacade>()->IsInReviewMode())
        _claimText->SetText(Localize::HasKey("watch_ad") ? Localize::Text("watch_ad") : "");
    else
        _claimText->SetText("<sprite name=\"video_ad\"> " + Localize::Text("claim"));
}

void ClaimAirdropRewardWindow::SetSoftCurrency(BigValue value) { _currencyPanel->SetSoftCurrency(value); }
void ClaimAirdropRewardWindow::SetResearchCurrency(int value) { _currencyPanel->SetResearchCurrency(value); }
void ClaimAirdropRewardWindow::SetHardCurrency(int value) { _currencyPanel->SetHardCurrency(value); }

// The resource type is ignored: one panel shows the reward, so every kind starts its flight from
// there.
Rect ClaimAirdropRewardWindow::GetResourceBounds(ResourceType) const {
    return _rewardPanel->GetComponent<RectTransform>()->ScreenRect();
}

void ClaimAirdropRewardWindow::AddListeners() {
    CloseOnClick(_closeButton);
    OnClick(_watchAdButton, [this] { ClaimRewardClick(); });
}

void ClaimAirdropWindowData::Report(bool adWatched) {
    // The flag is set before the callback runs, so a callback that leads back here cannot report
    // twice. It is set even when there is no callback, because Claim also reads it.
    if (std::exchange(Reported, true) || !ResultCallback) return;
    ResultCallback(adWatched);
}

void ClaimAirdropRewardWindowMediator::AddListeners() {
    _disposables += _typedView->ClaimRewardClick.Subscribe([this] { Claim(); });
    _disposables += _typedView->CloseAction.Subscribe([this] { Decline(); });
}

void ClaimAirdropRewardWindowMediator::SetMediatorData() {
    _typedView->SetReward(_data->RewardDisplayData);
    const Ref<ClaimAirdropRewardWindow> view = _typedView;
    _disposables += _data->SoftCurrency.Subscribe([view](BigValue cash) { view->SetSoftCurrency(cash); });
    _disposables += _data->ResearchPoints.Subscribe([view](int points) { view->SetResearchCurrency(points); });
    _disposables += _data->HardCurrency.Subscribe([view](int gold) { view->SetHardCurrency(gold); });
}

// A window that goes without an answer, as at a rank-up, counts as declined.
void ClaimAirdropRewardWindowMediator::ClearMediatorData() {
    // After a claim or a decline the flag is already set and this does nothing. Nothing is
    // reported while the engine shuts down.
    if (_data && !Engine::IsShuttingDown()) _data->Report(false);
}

void ClaimAirdropRewardWindowMediator::Claim() {
    // A shared pointer, because the video can outlast the window: the callback below keeps the
    // data alive by itself, while its reference to the mediator may have become null.
    const auto data = std::static_pointer_cast<ClaimAirdropWindowData>(UntypedData());
    if (!data || data->Reported) return;
    // A failed video says so, and the window stays for another try or a refusal.
    data->VideoAdFee.TryToPayFee(
        [self = Ref(this), data] {
            // Only the first answer counts, so a second success call pays nothing more.
            if (data->Reported) return;
            // Must come before PlayReward, which closes the window: clearing the data would
            // otherwise report a decline for a video that was watched.
            data->Report(true);
            if (self)
                self->PlayReward(data);
            else
                data->CurrencyContract->Dispose();
        },
        [] { VideoAdFactory::DefaultFailAdCallback(false); });
}

void ClaimAirdropRewardWindowMediator::PlayReward(const std::shared_ptr<ClaimAirdropWindowData>& data) {
    // Measured first, while the window still stands, as the place the icons fly from.
    const Rect start = _typedView->GetResourceBounds(ResourceType::SoftCurrency);
    // Paid for now: a save or a quit while the icons fly pays it at once.
    if (const auto sites = Systems::Find<AssemblySiteSystem>()) sites->AddContract(data->CurrencyContract);
    // Display data that is not a Reward gives null here. The casts below then give null as well,
    // and the last branch disposes the contract, which grants the reward without a flight.
    const auto* reward = dynamic_cast<const Reward*>(data->RewardDisplayData.get());
    const auto flyAs = [&](ResourceType resource) {
        PlayResourceContractCommandBase(data->CurrencyContract, start, resource, CoinsAfterVideo).Execute();
    };
    if (dynamic_cast<const CashReward*>(reward))
        flyAs(ResourceType::SoftCurrency);
    else if (dynamic_cast<const HardCurrencyReward*>(reward))
        flyAs(ResourceType::HardCurrency);
    else if (dynamic_cast<const ResearchReward*>(reward))
        flyAs(ResourceType::ResearchPoints);
    else
        data->CurrencyContract->Dispose();
    // Left until the end, since the flight commands have to be started from the window's bounds
    // first.
    CloseWindow();
}

void ClaimAirdropRewardWindowMediator::Decline() {
    // Held here so that the answer can still be reported after the interstitial call, whatever
    // that does to the window.
    const auto data = std::static_pointer_cast<ClaimAirdropWindowData>(UntypedData());
    if (GameSettings::GetSetting<InterstitialSettings>()->ShowInterstitialAfterDeclineDroneReward)
        Systems::Get<InterstitialsSystem>()->TryShowInterstitial(VideoPlacement::Intersitial_RejectDroneAd);
    else
        BridgeLog::Log("Interstitial is disabled due to remote config param (maybe AB test changes)",
                       LogMessageType::GAME_FLOW);
    // Reported before closing, so the report made when the data is cleared finds the answer
    // already given.
    if (data) data->Report(false);
    CloseWindow();
}
