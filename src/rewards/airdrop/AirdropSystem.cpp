/*
 * Runs the life of a drone: wait, launch, flight, tap, reward, and the next wait. UpdateSystem
 * drives the wait and the flight, LaunchAirdrop fixes the drop before takeoff, and OnDroneTapped
 * turns it into a contract that is either paid at once or offered for a video. StopAirdrop ends a
 * flight, whatever the cause, and schedules the next one. The steps share _nextDropType and
 * _nextCardReward, which are set at launch and read at the tap, so the drop has to be unpacked
 * before another launch replaces them.
 */
#include "rewards/airdrop/AirdropSystem.h"

#include <climits>
#include <cmath>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/Enum.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/ISwitchable.h"
#include "framework/systems/Systems.h"
#include "framework/values/RandomUtils.h"
#include "rewards/airdrop/AirdropDroneBase.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"
#include "store/deals/DailyDealsSettings.h"
#include "ui/currency/PlayResourceContractCommand.h"
#include "ui/hud/top/TopHudView.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/rewards/ClaimAirdropRewardWindow.h"

namespace {

using DropType = AirdropSettings::DropType;
using DropSettings = AirdropSettings::DropSettings;

// Null while there is no site system or no current company; callers test for it.
AssemblyCompany* PlayedCompany() {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    return sites ? sites->CurrentAssemblyCompany().Get() : nullptr;
}

// May be null for a company without airdrop settings. Then no drone can launch, though delays
// still come from the defaults.
AirdropSettings* Settings(const AssemblyCompany& company) {
    return AssemblyCompanySettings::Of(company.Name()).Airdrop.Get();
}

PlayerStats& Stats() { return *GameSettings::GetSetting<PlayerStats>(); }

double Now() { return Time::GameTime(); }

}  // namespace

// What a tapped drone gives, worked out at the tap.
struct AirdropSystem::Drop {
    DropType kind{};
    // Only for display; the payment goes through the contract.
    std::shared_ptr<Reward> shown;
    // Stays null when Unpack finds nothing to give, and OnDroneTapped then skips the payout.
    std::shared_ptr<CurrencyContractBase> contract;
    ResourceType resource = ResourceType::SoftCurrency;
    VideoPlacement placement{};
    // Adds the drop to the player's statistics.
    std::function<void()> count;
};

DESCRIBE(AirdropDroneBase) { type.Base<Component>(); }

DESCRIBE(AirdropSystem) { type.Base<UpdatedSystem>(); }

void AirdropSystem::AwakeSystem() {
    // Without a company or its settings, a default AirdropSettings supplies the delay, a draw from
    // 60 to 119 seconds.
    if (const AssemblyCompany* company = PlayedCompany(); company && Settings(*company))
        _nextAirdropTimeSeconds = Settings(*company)->GetTimeToAirdropAfterLaunchSeconds();
    else
        _nextAirdropTimeSeconds = AirdropSettings().GetTimeToAirdropAfterLaunchSeconds();

    // The listeners capture this, so they must go no later than the system does; RemoveSystem
    // clears the group that holds them.
    _disposables += EventsManager::AddListener<DroneTapSuccessGameEvent>([this] { OnDroneTapped(); });
    // StopAirdrop schedules another flight but leaves the permission alone, so it has to be
    // withdrawn separately. It comes back through SetAirdropMayLaunch, for instance when gameplay
    // loads again.
    _disposables += EventsManager::AddListener<PrestigeIncreasedGameEvent>([this] {
        if (_airdropActive) StopAirdrop();
        _airdropMayLaunchFlag = false;
    });
    _disposables += EventsManager::AddListener<GameplayLoadedGameEvent>([this](const GameplayLoadedGameEvent& event) {
        if (event.Company) OnGameplayLoaded(*event.Company);
    });
    // The cached drone belongs to the previous company's scene; emptying it makes Drone() search
    // again.
    _disposables += EventsManager::AddListener<AssemblyCompanyChangedGameEvent>([this] { _drone = {}; });
    _disposables += EventsManager::AddListener<OpenDialogGameEvent>([this](const OpenDialogGameEvent& event) {
        const Template<UIWindow>& window = event.OpenDialogVO.WindowPrefab;
        if (!_airdropActive || !window) return;
        // As the lucky wheel does, among other parts of the interface that it hides.
        const HUDVisibilityFlag hides = window->HudVisibilityFlag();
        if (Enum::HasFlag(hides, HUDVisibilityFlag::TopExtraHidden) ||
            Enum::HasFlag(hides, HUDVisibilityFlag::TopFullHidden))
            StopAirdrop();
    });
}

int AirdropSystem::RemoveOrder() const { return INT_MAX; }

// The countdown spaces out the launch tests, which look up windows and layers. It starts at 0, so
// the first update with a company tests at once; after a test it is set to 60 and the next test
// comes 61 updates later. It also runs down during a flight, so after a long one the next update
// may test immediately.
void AirdropSystem::UpdateSystem() {
    if (!PlayedCompany()) return;
    --_countdown;
    if (!_airdropActive) {
        if (_countdown >= 0) return;
        _countdown = 60;
        if (Now() > _nextAirdropTimeSeconds && CheckAirdropConditions()) LaunchAirdrop();
        // A drone launched just above falls through and gets its first UpdateDrone in this same
        // call.
        if (!_airdropActive) return;
    }
    const Ref<AirdropDroneBase> drone = Drone();
    // A drone that has vanished from the scene counts as a finished flight, so the state can't
    // stay active without one.
    _airdropActive = drone && drone->UpdateDrone();
    if (!_airdropActive) StopAirdrop();
}

// Each call that allows launches draws a new deadline from now, replacing the old one. Repeated
// calls therefore push the next drone back.
void AirdropSystem::SetAirdropMayLaunch(bool mayLaunch) {
    _airdropMayLaunchFlag = mayLaunch;
    if (mayLaunch) ScheduleNextAirdrop();
}

void AirdropSystem::CheatLaunchAirdrop() {
    if (!_airdropActive && CheckAirdropConditions()) LaunchAirdrop();
}

// Only ever grants permission; a company below the threshold leaves the flag as it was. With the
// wheel off, prestige 4 is enough; with it on, levels 4 and 5 are not, and 6 is. Event companies
// need no level.
void AirdropSystem::OnGameplayLoaded(const AssemblyCompany& company) {
    if (company.IsEvent()) SetAirdropMayLaunch(true);
    // The wheel is met first where it is switched on, so that the drone comes later there.
    const auto wheel = Systems::TryGet<ISwitchable<WheelMode>>();
    const bool wheelOn = wheel && wheel->CurrentMode() != WheelMode::None;
    if (company.PrestigeLevel() >= (wheelOn ? 6 : 4)) SetAirdropMayLaunch(true);
}

// Every condition must hold at the moment of the test: no window blocks input, the HUD layer is
// enabled, the objective panel is visible and launches are allowed. A failure leaves the deadline
// alone, so a launch that is due goes ahead at a later test.
bool AirdropSystem::CheckAirdropConditions() {
    const auto windows = Systems::Get<CanvasUISystem>();
    if (windows->GetInputBlockingWindows() != 0) return false;
    const Ref<Layer> hud = windows->GetLayer(UILayerEnum::HUD);
    if (!hud || !hud->Enable()) return false;
    const Ref<ITopHudView> topHud = windows->GetWindowInstance<ITopHudView>();
    return topHud && topHud->GetObjectivePanelVisible() && _airdropMayLaunchFlag;
}

// Does all that can fail before it changes the flight state. Giving up clears _nextDropType, so
// NextDropType() reports nothing, and leaves the deadline in the past, so UpdateSystem tries again
// at its next test.
void AirdropSystem::LaunchAirdrop() {
    AssemblyCompany* company = PlayedCompany();
    if (!company) return;
    const DropSettings* drawn = ChooseDrop(*company);
    if (!drawn) {
        _nextDropType.reset();
        return BridgeLog::Log("AIRDROP: Abort launch, reward is null", LogMessageType::GAME_FLOW);
    }
    const Ref<AirdropDroneBase> drone = Drone();
    if (!drone) {
        // Nothing in this scene could be tapped; the next test tries again.
        _nextDropType.reset();
        return BridgeLog::Log("AIRDROP: Abort launch, no drone in the scene", LogMessageType::GAME_FLOW);
    }

    // Has to be compared before _nextDropType is overwritten. The first drone of a kind counts 0
    // and the second 1, at which point ChooseDrop bars that kind. After an abandoned launch there
    // is nothing to compare with and the count restarts at 0.
    const bool same = _nextDropType && _nextDropType->dropType == drawn->dropType;
    _numSameDropsInRow = same ? _numSameDropsInRow + 1 : 0;
    // A copy, because drawn points into the settings, whose list a new remote config replaces.
    _nextDropType = *drawn;
    BridgeLog::Log("AIRDROP: Launch", LogMessageType::GAME_FLOW);
    // Set before the drone and the listeners are told, so that IsFlying() already answers true to
    // them.
    _airdropActive = true;
    drone->RestartDrone();
    EventsManager::SendEvent(AirdropGameEvent{.Settings = *_nextDropType, .Enabled = true});
}

// The kind of the next drone, or null to give the launch up.
const AirdropSettings::DropSettings* AirdropSystem::ChooseDrop(AssemblyCompany& company) {
    const AirdropSettings* settings = Settings(company);
    if (!settings) return nullptr;
    // A local copy: the exclusions below hold for this launch only, while _possibleAirdropTypes
    // keeps the declined kind out for longer.
    DropType mask = _possibleAirdropTypes;
    // Cash drops are income times seconds, so without income both would be worth nothing.
    if (!(company.GetIncomePerSecond() > BigValue())) {
        mask = AirdropSettings::Without(mask, DropType::CashProductionForAd);
        mask = AirdropSettings::Without(mask, DropType::CashProductionForFree);
    }
    // No kind comes three times in a row.
    if (_numSameDropsInRow > 0 && _nextDropType) mask = AirdropSettings::Without(mask, _nextDropType->dropType);

    const DropSettings* drawn = settings->GetNextReward(mask);
    if (!drawn) return nullptr;
    BridgeLog::Log("AIRDROP: Selected random reward is" + std::string(Enum::Name(drawn->dropType)),
                   LogMessageType::GAME_FLOW);
    // A zero gives up the launch instead of drawing again. With {0, 0, 300}, prestige 2 gives 0
    // and cancels, while prestige 3 gives 300. An empty list also yields 0 but is let through,
    // since the card drop has no values per rank.
    if (!drawn->dropValuesPerRank.empty() && drawn->GetDropValue(company.PrestigeLevel()) == 0) {
        BridgeLog::Log("AIRDROP: Reward is zero, set to null", LogMessageType::GAME_FLOW);
        return nullptr;
    }
    // The card is settled before takeoff, so a drone never leaves with a card drop that has no
    // card behind it.
    if (drawn->dropType == DropType::RandomCardForAd) {
        _nextCardReward = SelectRandomCardForNextDrop(company);
        if (!_nextCardReward) {
            BridgeLog::Log("AIRDROP: Reward card is null, set reward to null", LogMessageType::GAME_FLOW);
            return nullptr;
        }
    }
    return drawn;
}

// Borrows the odds of the daily deals: it finds their card slot, draws among its entries that need
// a video, and asks the deals for a card of the drawn rarity. Any step without a result returns
// empty, and ChooseDrop then gives the launch up.
std::optional<AirdropSystem::ManagerCardRewardDesc> AirdropSystem::SelectRandomCardForNextDrop(
    AssemblyCompany& company) {
    const ADailyDealsSettings* deals = AssemblyCompanySettings::Of(company.Name()).DailyDealsSettings.Get();
    if (!deals) return {};
    const auto isCard = [](const CustomItemTemplate& item) { return item.itemType == CustomItemType::ManagerCard; };
    // Only the first slot with a manager card is used; later slots are not searched even if this
    // one has no card for a video.
    const auto slot = std::ranges::find_if(
        deals->Slots(), [&](const CustomItemSlot& one) { return std::ranges::any_of(one.templates, isCard); });
    if (slot == deals->Slots().end()) return {};

    std::vector<CustomItemTemplate> forVideo;
    for (const CustomItemTemplate& item : slot->templates)
        if (item.adRequired && isCard(item)) forVideo.push_back(item);
    // Also true for an empty list, so the draw below has at least one entry with a positive
    // chance.
    if (std::ranges::none_of(forVideo, [](const CustomItemTemplate& item) { return item.chance > 0; })) return {};
    const CustomItemTemplate drawn =
        RandomUtils::RandomIndexFromWeights(forVideo, [](const CustomItemTemplate& item) { return item.chance; }).first;

    // Only the rarity is carried over from the draw; the deals choose the card itself.
    const auto offer = deals->GetAdManagerCard(CustomItemTemplate{.managerRarity = drawn.managerRarity}, company);
    const auto card = offer ? std::dynamic_pointer_cast<ManagerReward>(offer->GetReward()) : nullptr;
    if (!card) return {};
    // Events double the amount; elsewhere it is halved and rounded up, so that one card stays one.
    // An offer of 5 becomes 10 in an event and 3 outside.
    const int cards = company.IsEvent() ? card->NumElements * 2 : (card->NumElements + 1) / 2;
    return ManagerCardRewardDesc{.card = card, .numElements = cards};
}

// Sends the closing event even if no drone is found or no drop is set; the event then carries
// default settings. _nextDropType is kept, so it still tells what the last drone carried.
void AirdropSystem::StopAirdrop() {
    _airdropActive = false;
    if (const Ref<AirdropDroneBase> drone = Drone()) drone->StopDrone();
    EventsManager::SendEvent(AirdropGameEvent{.Settings = _nextDropType.value_or(DropSettings()), .Enabled = false});
    ScheduleNextAirdrop();
}

// Stores an absolute game time: at 500 with a draw of 45, the next drone is due after 545. The
// shorter default delays for a dismissed video also apply until a first video has been watched,
// and free drops don't change that choice.
void AirdropSystem::ScheduleNextAirdrop() {
    const AssemblyCompany* company = PlayedCompany();
    const AirdropSettings* settings = company ? Settings(*company) : nullptr;
    // A named local, because delays may refer to it until the end of the method.
    const AirdropSettings defaults;
    const AirdropSettings& delays = settings ? *settings : defaults;
    _nextAirdropTimeSeconds =
        Now() + (_lastVideoAdWatched ? delays.GetTimeToAirdropIfAdWatched() : delays.GetTimeToAirdropIfAdDismissed());
}

// Caches what it finds. While nothing is found, each call searches again, so a drone registered
// later is picked up.
Ref<AirdropDroneBase> AirdropSystem::Drone() {
    if (_drone) return _drone;
    const AssemblyCompany* company = PlayedCompany();
    const auto elements = Systems::Find<RegisteredElementsSystem>();
    if (!company || !elements) return {};
    // An event may have a drone of its own; otherwise the club's flies there too.
    for (const auto type : {RegisteredElementType::DroneEvent, RegisteredElementType::Drone}) {
        if (type == RegisteredElementType::DroneEvent && !company->IsEvent()) continue;
        if (const Ref<IRegisteredElement> element = elements->GetRegisteredElement(RegisteredElementId(type)))
            _drone = element->Node().GetComponent<AirdropDroneBase>();
        // An element without a drone component leaves _drone empty, and the loop goes on to the
        // ordinary drone.
        if (_drone) break;
    }
    return _drone;
}

// The drone is stopped last, because GiveForFree still needs its position on the screen. A tap
// counts in the statistics even if the drop turns out empty.
void AirdropSystem::OnDroneTapped() {
    AssemblyCompany* company = PlayedCompany();
    // Ignores a tap that arrives after the flight has ended, so one drone can't pay twice.
    if (!_airdropActive || !company || !_nextDropType) return;
    Stats().UpdateValue(CollectedValueType::CollectDrones, 1, true);
    const Drop drop = Unpack(*company);
    // Kept for DroneAdWindowResultHandler, which runs when the window ends and must know the kind
    // offered then.
    _lastDropType = drop.kind;
    if (drop.contract) {
        if (_nextDropType->VideoAdRequired())
            OfferForVideo(drop, *company);
        else
            GiveForFree(drop);
    }
    StopAirdrop();
}

// Only prepares the drop; nothing is paid or counted here. Amounts are fixed once, so that the
// display, the contract and the statistics agree.
AirdropSystem::Drop AirdropSystem::Unpack(AssemblyCompany& company) const {
    Drop drop{.kind = _nextDropType->dropType};
    const int value = _nextDropType->GetDropValue(company.PrestigeLevel());
    // The contracts may be paid later, so they hold this reference and test it before paying.
    const Ref<AssemblyCompany> paid(&company);
    switch (drop.kind) {
        case DropType::CashProductionForAd:
        case DropType::CashProductionForFree: {
            // An income of 50 per second and a value of 600 make 30000.
            const BigValue amount = company.GetIncomePerSecond() * value;
            drop.shown = CashReward::CreateReward(amount);
            drop.contract = std::make_shared<CurrencyContract<BigValue>>(amount, [paid](BigValue cash) {
                if (paid) paid->GainSoftCurrency(cash);
            });
            drop.placement = VideoPlacement::Video_Drone_Coins;
            drop.count = [amount] {
                Stats().UpdateValue(CollectedValueType::CollectCashFromDrones, amount, true);
                Stats().UpdateValue(CollectedValueType::CollectNumDronesWithCash, 1, true);
            };
            break;
        }
        case DropType::ResearchPointForAd:
        case DropType::ResearchPointForFree: {
            const bool forVideo = drop.kind == DropType::ResearchPointForAd;
            // Varies by about a tenth either way and drops the fraction: a value of 5 gives 4 or
            // 5, a value of 100 between 90 and 110. Free points are not varied.
            const int amount = forVideo ? static_cast<int>(std::trunc(value * Random::Range(0.9f, 1.1f))) : value;
            const GainType gain = forVideo ? GainType::AdReward : GainType::Granted;
            drop.shown = ResearchReward::CreateReward(amount);
            drop.contract = std::make_shared<CurrencyContract<int>>(amount, [paid, gain](int points) {
                if (paid) paid->GainResearchPoints(points, gain);
            });
            drop.resource = ResourceType::ResearchPoints;
            drop.placement = VideoPlacement::Video_Drone_Research;
            drop.count = [amount] {
                Stats().UpdateValue(CollectedValueType::CollectResearchFromDrones, amount, true);
                Stats().UpdateValue(CollectedValueType::CollectNumDronesWithResearch, 1, true);
            };
            break;
        }
        case DropType::RandomCardForAd: {
            if (!_nextCardReward) break;
            const std::shared_ptr<ManagerReward> card = _nextCardReward->card;
            const int amount = _nextCardReward->numElements;
            drop.shown = ManagerReward::CreateReward(card->ManagerID(), amount);
            // Holds the card itself, so a later launch may replace _nextCardReward before this
            // contract is paid.
            drop.contract = std::make_shared<CurrencyContract<int>>(amount, [paid, card](int cards) {
                if (paid) paid->PlayerCollectibles().AddManagerCard(card->ManagerID(), card->Rarity(), cards);
            });
            drop.resource = ResourceType::ManagerCard;
            drop.placement = VideoPlacement::Video_Drone_Manager;
            drop.count = [amount] {
                Stats().UpdateValue(CollectedValueType::CollectManagerCardsFromDrones, amount, true);
                Stats().UpdateValue(CollectedValueType::CollectNumDronesWithCards, 1, true);
            };
            break;
        }
        default: break;
    }
    return drop;
}

// Needs _nextDropType to be set, which OnDroneTapped has checked. If the drone is gone, the icons
// start from an empty rectangle.
void AirdropSystem::GiveForFree(const Drop& drop) {
    const Ref<AirdropDroneBase> drone = Drone();
    const Rect start = drone ? drone->GetButtonBounds() : Rect();
    // A save or a quit while the icons fly pays the drop at once.
    if (const auto sites = Systems::Find<AssemblySiteSystem>()) sites->AddContract(drop.contract);
    PlayResourceContractCommandBase(drop.contract, start, drop.resource, 1).Execute();
    drop.count();
    EventsManager::SendEvent(FreeAirdropClaimedEvent{.Settings = *_nextDropType});
}

// Hands the contract to the window and pays nothing itself. The callback copies count because the
// drop lives only as long as OnDroneTapped. It counts a watched video even if this system is gone
// by then, and reports back only if it still exists.
void AirdropSystem::OfferForVideo(const Drop& drop, AssemblyCompany& company) {
    const auto data = std::make_shared<ClaimAirdropWindowData>(drop.placement);
    data->SoftCurrency = company.SoftCurrency;
    data->ResearchPoints = company.ResearchPoints;
    data->HardCurrency = GameSettings::GetSetting<PlayerInventory>()->HardCurrency;
    data->RewardDisplayData = drop.shown;
    data->CurrencyContract = drop.contract;
    data->ResultCallback = [self = Ref(this), count = drop.count](bool adWatched) {
        if (adWatched) count();
        if (self) self->DroneAdWindowResultHandler(adWatched);
    };
    OpenWindowCommand<IClaimAirdropRewardWindow, ClaimAirdropWindowData>(data).Execute();
}

void AirdropSystem::DroneAdWindowResultHandler(bool adWatched) {
    // The wait before the next drone follows the window before this one.
    ScheduleNextAirdrop();
    _lastVideoAdWatched = adWatched;
    // Rebuilt from All each time, so only the latest declined kind is barred. Declining cash and
    // later a card makes cash possible again. A watched video leaves the mask unchanged.
    if (!adWatched) _possibleAirdropTypes = AirdropSettings::Without(DropType::All, _lastDropType);
    EventsManager::SendEvent(VideoAdAirdropResultEvent{.AdWatched = adWatched});
}
