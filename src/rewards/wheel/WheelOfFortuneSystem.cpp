/*
 * Runs the wheel from spin to payout and keeps its stage, mode and window. The balance is captured
 * once, and the wheels get their fields only when both the capture and the stage are there, in
 * either order. A spin lets the selected wheel put its prize on the player's pending list by
 * event, and saves; ClaimPendingRewards later turns the list into rewards and claims them. The
 * system learns even its own change of wheel type from an event.
 */
#include "rewards/wheel/WheelOfFortuneSystem.h"

#include <fmt/format.h>

#include "config/abtest/AbTestEntry.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/AwardEvent.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/managers/ManagerId.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/CurrentCompany.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/kinds/EntitlementRewards.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "rewards/wheel/IWheelOfFortune.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelRewardGainAnimation.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/scenarios/ScenarioFourthPrestige.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/DialogRequests.h"
#include "ui/window/UIWindowContainer.h"
#include "ui/window/WindowCommands.h"
#include "windows/wheel/WheelOfFortuneWindowData.h"
#include "world/assets/AssetContainer.h"

namespace {

constexpr const char* StageAssetName = "WheelOfFortunePrefabContainer";
constexpr const char* WindowName = "WheelOfFortuneWindow";
constexpr int PiggyIcons = 5;
constexpr float TimeWarpPiggyDelay = 0.25f;

Ref<WheelOfFortunePlayerData> PlayerData() { return GameSettings::GetSetting<WheelOfFortunePlayerData>(); }

void Save() {
    if (const auto flow = Systems::Find<GameFlowSystem>()) flow->SaveCurrentGameState();
}

// The gems fly to the piggy bank first, and fill it as they land. The site system holds the contract too, so that a
// save or a quit while they fly fills it all the same.
void AddPiggyBankGems(int amount, float delay) {
    // Prizes without gems, and those claimed outside WheelMode::All, arrive here with 0 and start
    // no flight.
    if (amount <= 0) return;
    // The callback looks the player data up when it runs and holds no wheel system, so it does not
    // depend on that system still being there when the gems land. It saves at once, so that they
    // do not wait for the next save.
    const auto contract = std::make_shared<CurrencyContract<int>>(amount, [](int gems) {
        PlayerData()->GainPiggyAmount(gems);
        Save();
    });
    if (const auto sites = Systems::Find<AssemblySiteSystem>()) sites->AddContract(contract);
    WheelRewardGainAnimation flight;
    flight.contract = contract;
    flight.from = WheelRewardGainAnimation::ContractTargetType::WheelReward;
    flight.to = WheelRewardGainAnimation::ContractTargetType::PiggyBank;
    flight.resourceType = ResourceType::HardCurrency;
    flight.amount = PiggyIcons;
    flight.delay = delay;
    EventsManager::SendEvent(flight);
}

std::shared_ptr<Reward> Cards(int count, ManagerRarity rarity) {
    const RangeInt& distinct = GameSettings::GetSetting<WheelOfFortuneConfig>()->ManagersAmountRange;
    return RandomCardsOfRarityReward::CreateReward(count, Random::Range(distinct.start, distinct.end), rarity);
}

std::shared_ptr<Reward> Chest(BoxRarity box) {
    return BoxReward::CreateReward(Enum::Name(box), CurrentCompany::Get().Name());
}

AwardPayType PayType(WheelOfFortuneSystem::ActionType actionType) {
    using enum WheelOfFortuneSystem::ActionType;
    switch (actionType) {
        case FreeSpin: return AwardPayType::Free;
        case ChipsSpin: return AwardPayType::ChipsCurrencyPurchase;
        case AdSpin: return AwardPayType::Ad;
        case VipSpin: return AwardPayType::FreeVipSpin;
        default: return AwardPayType::Unknown;
    }
}

std::string ActionText(WheelOfFortuneSystem::ActionType actionType) {
    using enum WheelOfFortuneSystem::ActionType;
    switch (actionType) {
        case Opened: return "window_open";
        case Closed: return "window_close";
        case FreeSpin: return "spin_free";
        case ChipsSpin: return "spin_chips";
        case AdSpin: return "spin_ad";
        case VipSpin: return "spin_vip";
        case ClaimSpecialReward: return "claim_special_reward";
    }
    return "";
}

// Nothing sets _currentWheelType here: the system's own listener does, once it is subscribed in
// AwakeSystem.
void SendWheelType(WheelType type) {
    WheelOfFortuneSystem::WheelTypeChangeEvent change;
    change.wheelType = type;
    EventsManager::SendEvent(change);
}

}  // namespace

DESCRIBE(WheelOfFortuneSystem) { type.Base<GameSystem>(); }

WheelOfFortuneSystem::SharedState& WheelOfFortuneSystem::State() { return Engine::Get<SharedState>(); }

WheelOfFortuneSystem::WheelDevToDevEvent::WheelDevToDevEvent(ActionType actionType, const WheelRewardData* rewardData)
    : action(ActionText(actionType)), spinsInRow(PlayerData()->SpinsInRow.Value()) {
    // Without a running system the wheel counts as Regular. The streak is read from the player
    // data, so a spin has to update it before building this event. A reward reads like "50
    // HardCurrency".
    const auto system = Systems::Find<WheelOfFortuneSystem>();
    wheelType = Enum::Name(system ? system->CurrentWheelType() : WheelType::Regular);
    if (rewardData) reward = fmt::format("{} {}", rewardData->rewardAmount, Enum::Name(rewardData->rewardType));
}

// The multiplier scales cards and currencies: 3 times 2 gives 6. Time warps, chests and the VIP
// spin ignore the amount.
std::shared_ptr<Reward> WheelOfFortuneSystem::CreateReward(const WheelRewardData& rewardData, int multiplier) {
    const int amount = rewardData.rewardAmount * multiplier;
    switch (rewardData.rewardType) {
        using enum WheelRewardType;
        case HardCurrency: return HardCurrencyReward::CreateReward(amount);
        case LegendaryCard: return Cards(amount, ManagerRarity::Legendary);
        case CommonCard: return Cards(amount, ManagerRarity::Common);
        case EpicCard: return Cards(amount, ManagerRarity::Epic);
        case RareCard: return Cards(amount, ManagerRarity::Rare);
        case TimeWarp_15min: return TimeWarpReward::CreateReward(900, true);
        case TimeWarp_1h: return TimeWarpReward::CreateReward(3600, true);
        case TimeWarp_4h: return TimeWarpReward::CreateReward(14400, true);
        case TimeWarp_24h: return TimeWarpReward::CreateReward(86400, true);
        case SilverChest: return Chest(BoxRarity::Silver);
        case GoldChest: return Chest(BoxRarity::Gold);
        case DiamondChest: return Chest(BoxRarity::Diamond);
        case Chips: return TokenReward::CreateReward(amount);
        case ResearchPoints: return ResearchReward::CreateReward(amount);
        case VIPSPIN: return FreeVipSpinReward::CreateReward();
    }
    // For a kind with no case, such as an unknown number read from a save, so that the caller
    // still has a reward to claim.
    return ResearchReward::CreateReward(25);
}

// Compares positions in the enum, so the time warps have to stay next to each other, from the
// shortest to the longest. A kind put between them would count as one. RewardIsChest depends on
// its order in the same way.
bool WheelOfFortuneSystem::RewardIsTimeWarp(WheelRewardType type) {
    return type >= WheelRewardType::TimeWarp_15min && type <= WheelRewardType::TimeWarp_24h;
}

bool WheelOfFortuneSystem::RewardIsChest(WheelRewardType type) {
    return type >= WheelRewardType::SilverChest && type <= WheelRewardType::DiamondChest;
}

void WheelOfFortuneSystem::PlaySound(SoundType sound) {
    WheelSoundPlayEvent event;
    event.soundType = sound;
    EventsManager::SendEvent(event);
}

void WheelOfFortuneSystem::AwakeSystem() {
    // The mode is shared state and may hold an older value. Starting from None makes SwitchMode in
    // PostAwakeSystem see a change for any other mode; equal modes return early there, before
    // fields and lesson are set up.
    State().currentWheelMode = WheelMode::None;
    _disposables += OnModeSwitch.Subscribe([](WheelMode mode) {
        BridgeLog::Log(fmt::format("Wheel of Fortune mode changed {}.", Enum::Name(mode)), LogMessageType::GAME_FLOW);
    });
    _config = GameSettings::GetSetting<WheelOfFortuneConfig>();
    _playerData = PlayerData();
    // Comes before the capture, so the wheels get their fields later, from CaptureWheels. An
    // exception in here is caught, and the listeners below are still added.
    CreateStage();

    // SpinWheel counts the list before and after the wheel's turn, so it relies on this listener
    // running inside that call.
    _disposables += EventsManager::AddListener<SetPendingReward>(
        [this](const SetPendingReward& event) { _playerData->AddPendingReward(event.rewardData); });
    _disposables += EventsManager::AddListener<ClaimPendingRewards>([this] { ClaimPending(); });
    _disposables += EventsManager::AddListener<SpecialRewardClaimed>([this] { RestartSpecialRewardsIfAllClaimed(); });
    _disposables += EventsManager::AddListener<WheelTypeChangeEvent>(
        [this](const WheelTypeChangeEvent& event) { _currentWheelType = event.wheelType; });
    _disposables += EventsManager::AddListener<WheelModeChange>(
        [this](const WheelModeChange& event) { SwitchMode(event.WheelMode); });
    _disposables += EventsManager::AddListener<TutorialInitEvent>([this] { TutorialUpdate(); });
    _disposables += EventsManager::AddListener<AbTest::ABTestSetupGameEvent>([] {
        BridgeLog::Log(fmt::format("Wheel of Fortune mode changed {}.", Enum::Name(State().currentWheelMode)),
                       LogMessageType::GAME_FLOW);
    });
    TutorialUpdate();
}

void WheelOfFortuneSystem::PostAwakeSystem() {
    // Until the balance has been read, the wheel would be built from the shipped defaults.
    if (_config->HasRemoteConfig())
        CaptureWheels();
    else
        _disposables += _config->RemoteConfigLoaded.Subscribe([this] {
            // The first capture holds: a balance loaded again later does not change a wheel
            // already built.
            if (!_captured) CaptureWheels();
        });
    SwitchMode(State().abTestMode);
}

void WheelOfFortuneSystem::RemoveSystem() {
    _disposables.Clear();
    if (_pooledStage)
        ExtensionMethodsPoolManager::Recycle(_pooledStage, AssetContainer::GetAssetByName(StageAssetName));
}

int WheelOfFortuneSystem::RemoveOrder() const { return std::numeric_limits<int>::max(); }

void WheelOfFortuneSystem::CreateStage() {
    // A missing asset or a failure leaves no container, and WheelOpenCloseWindow tries again when
    // the wheel is next opened.
    try {
        const Ref<SceneObject> asset = AssetContainer::GetAssetByName(StageAssetName);
        if (!asset) return;
        _pooledStage = ExtensionMethodsPoolManager::GetPoolObject(asset, {}, true);
        if (_pooledStage) UseStage(_pooledStage->GetComponent<IWheelOfFortunePrefabContainer>());
    } catch (const std::exception& error) {
        BridgeLog::LogError(error.what(), LogMessageType::GAME_FLOW);
    }
}

void WheelOfFortuneSystem::UseStage(Ref<IWheelOfFortunePrefabContainer> stage) {
    _prefabContainer = stage;
    _regularWheel = stage ? stage->RegularWheel() : nullptr;
    _vipWheel = stage ? stage->VipWheel() : nullptr;
    SpawnFields();
}

void WheelOfFortuneSystem::CaptureWheels() {
    // Set before SpawnFields, which does nothing until then. The balance is copied, so the fields
    // and special rewards stay with this one even if the config changes.
    _captured = true;
    _wheelData = _config->CurrentWheel;
    _playerData->SetSpecialRewardsData(_wheelData.specialRewardDatas);
    SpawnFields();
}

void WheelOfFortuneSystem::SpawnFields() {
    if (!_captured) return;
    if (_regularWheel) _regularWheel->SpawnFields(_wheelData.fieldDatas_regular);
    if (_vipWheel) _vipWheel->SpawnFields(_wheelData.fieldDatas_vip);
}

void WheelOfFortuneSystem::SwitchMode(WheelMode value) {
    // A switch to the same mode sends nothing. The new mode is stored before the rest, because
    // TutorialUpdate reads it back from the shared state.
    if (value == State().currentWheelMode) return;
    State().currentWheelMode = value;
    if (value != WheelMode::None) {
        SpawnFields();
        EventsManager::SendEvent<SpecialRewardsReset>();
    }
    TutorialUpdate();
    OnModeSwitch(value);
}

void WheelOfFortuneSystem::TutorialUpdate() {
    // The wheel's own lesson joins the tutorial with the scenario of the fourth rank.
    const Ref<TutorialSystem> tutorial = Systems::Get<TutorialSystem>();
    // Removed first, because this runs again at each tutorial start and mode switch and could
    // otherwise add a second copy.
    tutorial->Remove(TutorialScenarioEnum::FourthPrestige);
    if (State().currentWheelMode != WheelMode::None)
        tutorial->Add(std::make_shared<ScenarioFourthPrestige>(), ScenarioFourthPrestige::Condition());
}

const std::vector<SpecialRewardData>& WheelOfFortuneSystem::SpecialRewardDatas() const {
    return _playerData->specialRewardDatas;
}

Ref<IWheelOfFortune> WheelOfFortuneSystem::SelectedWheel() const {
    return _currentWheelType == WheelType::VIP ? _vipWheel : _regularWheel;
}

void WheelOfFortuneSystem::SpinWheel(ActionType actionType) {
    // The streak counts spins for chips: three in a row make 3, and any other kind sets it back to
    // 0. It has to be settled before WheelDevToDevEvent reads it below.
    if (actionType == ActionType::ChipsSpin) {
        _playerData->GainSpinInRow();
    } else {
        if (actionType == ActionType::FreeSpin) EventsManager::SendEvent<FreeSpinUsedEvent>();
        _playerData->ResetSpinsInRow();
    }
    _playerData->GainSpinProgress(1);
    WheelSpinEvent spin;
    spin.wheelType = _currentWheelType;
    EventsManager::SendEvent(spin);
    PlaySound(SoundType::Spin);

    // The wheel chooses its field and hands it over as pending before it starts to turn.
    const std::size_t pendingBefore = _playerData->GetPendingRewards().size();
    if (const auto wheel = SelectedWheel()) wheel->SpinWheel();
    // A copy, taken after the turn. If two prizes were waiting and there are now three, the last
    // one is this spin's.
    const std::vector<WheelRewardData> pending = _playerData->GetPendingRewards();
    if (pending.size() > pendingBefore) {
        EventsManager::SendEvent(WheelDevToDevEvent(actionType, &pending.back()));
        SendAwardEvent(actionType, pending.back());
    } else {
        EventsManager::SendEvent(WheelDevToDevEvent(actionType));
    }
    WheelSpinFirebaseEvent report;
    report.wheelType = _currentWheelType;
    report.actionType = actionType;
    // This report carries the whole list, with prizes still owed from earlier spins.
    report.rewardData = pending;
    EventsManager::SendEvent(report);
    WheelSpinStateEvent spinning;
    spinning.isSpinning = true;
    EventsManager::SendEvent(spinning);
    // The prize is on the disk before the wheel stops, so that quitting now still pays it.
    Save();
}

// Uses the regular wheel whatever the current type, and itself counts no progress, touches no
// streak, reports no award and saves nothing.
void WheelOfFortuneSystem::FreeSpinWheelTutorial() {
    WheelSpinEvent spin;
    spin.wheelType = WheelType::Regular;
    EventsManager::SendEvent(spin);
    PlaySound(SoundType::Spin);
    if (_regularWheel) _regularWheel->SpinWheel();
    WheelSpinStateEvent spinning;
    spinning.isSpinning = true;
    EventsManager::SendEvent(spinning);
}

void WheelOfFortuneSystem::SendAwardEvent(ActionType actionType, const WheelRewardData& reward) const {
    // Built only to read its category and item id, and not claimed. ClaimReward builds another, so
    // a random draw for cards may differ between the two.
    const std::shared_ptr<Reward> created = CreateReward(reward, 1);
    const AwardSource source =
        _currentWheelType == WheelType::VIP ? AwardSource::LuckyWheelVip : AwardSource::LuckyWheelRegular;
    EventsManager::SendEvent(AwardEvent(source, created->Category(), created->ItemId(),
                                        std::to_string(reward.rewardAmount), PayType(actionType)));
}

void WheelOfFortuneSystem::ClaimPending() {
    // A copy, because the loop takes entries out of the list it came from.
    const std::vector<WheelRewardData> pending = _playerData->GetPendingRewards();
    for (const WheelRewardData& reward : pending) {
        // One warp from the list runs at a time. With a warp, gems and a second warp pending, the
        // first warp starts, the gems are paid, and the second waits for a later ClaimPending if
        // the first is still running.
        if (RewardIsTimeWarp(reward.rewardType)) {
            // It stays on the list, and in every save, until its cash has been credited.
            if (!std::exchange(_warping, true)) ClaimReward(reward, 1);
            continue;
        }
        // Taken off before it is claimed, so that a save made during the claim does not hold a
        // prize already being paid.
        _playerData->RemovePendingReward(reward);
        ClaimReward(reward, 1);
    }
    WheelSpinStateEvent spinning;
    spinning.isSpinning = false;
    EventsManager::SendEvent(spinning);
    Save();
}

void WheelOfFortuneSystem::ClaimReward(const WheelRewardData& rewardData, int multiplier) {
    // Nothing is built for this prize. The flag marks the free spin as waiting, and the next prize
    // of another kind claimed here clears it.
    if (rewardData.rewardType == WheelRewardType::VIPSPIN) {
        _playerData->SetVipSpinAvailableState(true);
        return SendWheelType(WheelType::VIP);
    }
    const std::shared_ptr<Reward> reward = CreateReward(rewardData, multiplier);
    // The multiplier leaves the gems alone: a piggyAmount of 10 stays 10 at multiplier 2, and
    // becomes 0 in any mode but All.
    const int gems = State().currentWheelMode == WheelMode::All ? rewardData.piggyAmount : 0;
    // The VIP spin is spent with the first prize it pays, in the same save. The wheel changes back once the prize
    // has been shown.
    const bool leavesVipWheel = _playerData->VipSpinAvailable.Value();
    _playerData->SetVipSpinAvailableState(false);
    const auto leaveVipWheel = [leavesVipWheel] {
        if (leavesVipWheel) SendWheelType(WheelType::Regular);
    };

    ClaimRewardVisualsData visuals(ChestAnimationData(), false);
    if (RewardIsTimeWarp(rewardData.rewardType)) {
        WheelOpenCloseWindow(false, false);
        // This runs once the cash has been credited, whether the player collects it or the game settles it on
        // the way out; the wheel system may be gone by then.
        visuals.OnFinished = [self = Ref(this), pending = _warping, rewardData, gems, leaveVipWheel] {
            if (pending) {
                PlayerData()->RemovePendingReward(rewardData);
                if (self) self->_warping = false;
            }
            Save();
            if (self && !Systems::ApplicationIsQuitting()) self->WheelOpenCloseWindow(true, false);
            AddPiggyBankGems(gems, TimeWarpPiggyDelay);
            leaveVipWheel();
        };
    } else {
        visuals.EnableDoubleRewards = rewardData.doubleRewards;
        visuals.OnFinished = [gems, leaveVipWheel] {
            AddPiggyBankGems(gems, 0);
            leaveVipWheel();
        };
    }
    reward->ClaimReward(visuals, GainType::Earned);
}

// With two of three claimed nothing happens; with all three the progress returns to 0 and the
// captured balance starts over. Clearing has to come first, or the saved copy could bring the
// claimed states back.
void WheelOfFortuneSystem::RestartSpecialRewardsIfAllClaimed() {
    if (!_playerData->AllSpecialRewardsClaimed()) return;
    _playerData->ClearSpecialRewardsData();
    _playerData->SetSpecialRewardsData(_wheelData.specialRewardDatas);
    EventsManager::SendEvent<SpecialRewardsReset>();
}

void WheelOfFortuneSystem::WheelOpenCloseWindow(bool visible, bool sendEvent) {
    if (visible) {
        OpenWindow();
    } else if (Systems::Get<CanvasUISystem>()->GetWindowInstance(WindowName)) {
        CloseWindowCommand(WindowName).Execute();
    }
    // Opening gives a stage that failed earlier another chance; closing does not.
    if (visible && !_prefabContainer) CreateStage();
    if (_prefabContainer) _prefabContainer->AnimateWheelOpenClose(visible);
    // The time warp passes false, so its short close and reopening send no event.
    if (sendEvent) EventsManager::SendEvent(WheelOpenClose(visible));
}

void WheelOfFortuneSystem::OpenWindow() {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    // Without a current company there are no balances to show, and no window is asked for. The
    // caller goes on to the stage all the same.
    if (!company) return;
    const Template<UIWindow> window = UIWindowContainer::Main().GetWindow(WindowName);
    if (!window) return BridgeLog::LogError("The wheel of fortune has no window", LogMessageType::GAME_FLOW);

    const auto data = std::make_shared<WheelOfFortuneWindowData>();
    data->SoftCurrency = company->SoftCurrency;
    data->ResearchPoints = company->ResearchPoints;
    data->HardCurrency = GameSettings::GetSetting<PlayerInventory>()->HardCurrency;
    data->TokenCurrency = _playerData->TokenCurrency;
    data->PiggyAmount = _playerData->PiggyAmount;
    data->PiggyBought = _playerData->PiggyBought;
    data->VipSpinAvailable = _playerData->VipSpinAvailable;
    data->VideoAdFee = std::make_shared<RewardFeeAdd>(VideoPlacement::LuckyWheel_FreeSpin, AdRewardType::FreeSpin);
    EventsManager::SendEvent(OpenDialogGameEvent{OpenDialogVO{.WindowPrefab = window, .PropertiesVO = data}});
}
