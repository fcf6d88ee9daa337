/*
 * Runs the season pass: it works out the season from the clock, restores or starts it, and tracks
 * rank, medals, tiers and the premium side. AssignInstance closes a finished season, takes the
 * current one, loads its state if the stored season id matches, and then builds the missions.
 * Changes of the medal count reach EvaluateTier, which turns them into tier events. Progress is
 * spread over several save keys, which SaveData writes with the help of a worker and
 * ClearSeasonPassData empties. The stored season id ties that progress to its season.
 */
#include "events/season/SeasonPassSystem.h"

#include <fmt/format.h>

#include <climits>

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Strings.h"
#include "engine/core/async/Worker.h"
#include "engine/core/reflection/Describe.h"
#include "events/company/TimedEventCompanyInstance.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassVersionSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "save/SaveSystem.h"
#include "save/StoredDocument.h"
#include "store/StoreItemSettings.h"
#include "store/purchases/InApp.h"
#include "ui/window/DialogRequests.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/season/SeasonPassPurchaseWindowData.h"

namespace {

constexpr auto Category = PrefsTypeEnum::SeasonPass;

SaveSystem& Saves() { return *Systems::Get<SaveSystem>(); }

}  // namespace

DESCRIBE(SeasonPassSystem) { type.Base<TimedEventSystemBase>(); }

SeasonPassSettings& SeasonPassSystem::Settings() { return *GameSettings::GetSetting<SeasonPassSettings>(); }

void SeasonPassSystem::AwakeSystem() {
    SingleInstanceTimedEventSystem::AwakeSystem();
    FollowMissions();
    Disposables += EventsManager::AddListener<AssemblyCompanyChangedGameEvent>(
        [this](const AssemblyCompanyChangedGameEvent& event) { FollowRankOf(event.NewCompany.Get()); });
    Disposables +=
        EventsManager::AddListener<PrestigeIncreasedGameEvent>([this](const PrestigeIncreasedGameEvent& event) {
            if (event.Company && !event.Company->IsEvent()) _mainCompanyPrestige = event.PrestigeLevel;
        });
    Disposables += EventsManager::AddListener<TimedEventInstanceChangedGameEvent<TimedEventCompanyInstance>>(
        [this](const TimedEventInstanceChangedGameEvent<TimedEventCompanyInstance>& event) {
            if (event.NewInstance) EventCompanyChangedHandler(event.NewInstance->Id());
        });
    // The event system takes its run as the game loads, before this listens: a run that started while the player was
    // away is heard here.
    if (const Ref<TimedEventCompanySystem> events = Systems::Find<TimedEventCompanySystem>();
        events && events->CurrentInstance())
        EventCompanyChangedHandler(events->CurrentInstance()->Id());
    // The listener above hears only later changes, so the rank of the company already in play is
    // read here.
    if (const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>())
        FollowRankOf(sites->CurrentAssemblyCompany().Get());
    // Delivers the count at once, which is the first evaluation.
    Disposables += _medals.Subscribe([this](int medals) { EvaluateTier(medals); });
}

void SeasonPassSystem::RemoveSystem() {
    TimedEventSystemBase::RemoveSystem();
    UnloadShownMissions();
}

void SeasonPassSystem::Update() {
    SingleInstanceTimedEventSystem::Update();
    CheckCurrentObjectives();
}

// The calendar.

std::pair<DateTime, DateTime> SeasonPassSystem::GetDatesFromId(int id) {
    // Ids count from 1: season 1 starts on FirstSeasonStart and season 3 two lengths of SeasonDays
    // later. A season ends at the moment the next one starts.
    const DateTime start = Settings().FirstSeasonStart().AddDays(SeasonDays * (static_cast<double>(id) - 1));
    return {start, start.AddDays(SeasonDays)};
}

std::shared_ptr<SeasonPassInstance> SeasonPassSystem::SeasonWithId(int id) {
    const auto [start, end] = GetDatesFromId(id);
    SeasonPassSettings& settings = Settings();
    return std::make_shared<SeasonPassInstance>(id, start, end, settings.RewardsSets().GetRewardsForCurrentInstance(id),
                                                settings.Objectives());
}

std::shared_ptr<SeasonPassInstance> SeasonPassSystem::GetCurrentOrNextEventInstance() {
    const double days = (Now() - Settings().FirstSeasonStart()).TotalDays();
    // Truncation goes toward zero, so a clock less than one season before the first start still
    // gives season 1, as the next one. At 0.99 season lengths after the start the result is 1, at
    // 1.0 it is 2.
    return SeasonWithId(static_cast<int>(std::trunc(days / SeasonDays)) + 1);
}

// The stored id defaults to -1, and ClearSeasonPassData puts -1 back, so null means that no season
// is stored.
std::shared_ptr<SeasonPassInstance> SeasonPassSystem::GetLastInstance() {
    const int id = LastLaunchedSeason();
    return id < 1 ? nullptr : SeasonWithId(id);
}

int SeasonPassSystem::LastLaunchedSeason() { return Saves().GetInt(PrefsKeysEnum::SeasonPassLastLaunchedSeason, -1); }

void SeasonPassSystem::SetLastLaunchedSeason(int id) {
    Saves().SaveInt(PrefsKeysEnum::SeasonPassLastLaunchedSeason, Category, id);
}

int SeasonPassSystem::LastAvailableEventCompanyId() {
    return Saves().GetInt(PrefsKeysEnum::SeasonPassLastAvailableEventCompanyId);
}

void SeasonPassSystem::SetLastAvailableEventCompanyId(int id) {
    Saves().SaveInt(PrefsKeysEnum::SeasonPassLastAvailableEventCompanyId, Category, id);
}

void SeasonPassSystem::AssignInstance() {
    if (IsDuringClaim()) return;
    if (const InstancePtr last = GetLastInstance(); last && last->IsFinished()) {
        ClearLastInstanceData();
        EventsManager::SendEvent(SeasonNumberChangedGameEvent{.NewSeason = last->Id() + 1});
    }
    // SetObjectivesForInstance only empties the shown list, so the missions of the season being
    // replaced are unloaded here.
    if (CurrentInstance()) UnloadShownMissions();
    SingleInstanceTimedEventSystem::AssignInstance();

    const int id = CurrentInstance()->Id();
    // Read before it is overwritten: the old id decides below whether the saved data belongs to
    // this season, and InstanceChanged compares it with the new one.
    const int stored = LastLaunchedSeason();
    _previousSessionSeasonID = stored;
    SetLastLaunchedSeason(id);
    _isPremiumSeasonPassActive.SetValue(LastPremiumSeason() == id);
    // A season stored from a clock that has since gone back is not this one, and is overwritten.
    if (stored == id)
        Load();
    else
        CurrentInstance()->ResetRewards();
    // Last, because it uses the saved mission states and done ids that Load fills in.
    SetObjectivesForInstance(CurrentInstance().get());
}

// Asking uses the answer up, because the stored id then replaces the old one. If the last session
// was in season 4 and this is 5, the first call gives true and the second false. A negative id,
// with no season stored before, gives true as well.
bool SeasonPassSystem::InstanceChanged() {
    const bool changed =
        _previousSessionSeasonID < 0 || (CurrentInstance() && _previousSessionSeasonID < CurrentInstance()->Id());
    _previousSessionSeasonID = LastLaunchedSeason();
    return changed;
}

// Loading, saving and the end of a season.

void SeasonPassSystem::Load() {
    int medals = 0;
    Saves().LoadInt(PrefsKeysEnum::SeasonPassScore, medals, 0);
    // A record that cannot be read is set aside and written anew from what the season starts over with, so that the
    // next launch neither logs it again nor reads it.
    try {
        _slotObjectives.DeserializeData(Saves().GetString(PrefsKeysEnum::SeasonPassCompletedMissions));
    } catch (const DataError& error) {
        Saves().SetAsideUnreadable(PrefsKeysEnum::SeasonPassCompletedMissions, error);
        Saves().SaveSerialized(PrefsKeysEnum::SeasonPassCompletedMissions, Category, _slotObjectives.SerializeData());
    }
    // Kept beyond the load: SetObjectivesForInstance restores from it, and MissionStates falls
    // back on it for missions that hold no progress data yet.
    _loadedMissions =
        StoredDocument::Load<SavedMissions>(PrefsKeysEnum::SeasonPassObjectives).value_or(SavedMissions());
    _medals.SetValue(medals);
    try {
        CurrentInstance()->DeserializeRewards(Saves().GetString(PrefsKeysEnum::SeasonPassRewardsData));
    } catch (const DataError& error) {
        Saves().SetAsideUnreadable(PrefsKeysEnum::SeasonPassRewardsData, error);
        CurrentInstance()->ResetRewards();
        Saves().Save(PrefsKeysEnum::SeasonPassRewardsData, Category, CurrentInstance()->RewardStates());
    }
}

// Copies are taken here, turned into text on a worker and stored once that is done. Other code can
// run during the wait, so numbered snapshots decide who may store: if saves 4 and 5 overlap and 5
// stores first, 4 is dropped.
Task<> SeasonPassSystem::SaveData() {
    const InstancePtr season = CurrentInstance();
    // A season that is no longer active can still be saved as long as it is the one last launched.
    if (!season || (!season->IsActive() && season->Id() != LastLaunchedSeason())) co_return;

    // The worker gets copies: the live ladder and missions go on changing meanwhile.
    struct Texts {
        std::string missions, rewards, completed;
    };
    const int snapshot = ++_lastSnapshot;
    // Read before the wait, so that the medals belong to the same moment as the copies.
    const int medals = _medals.Value();
    std::optional<Texts> texts;
    try {
        texts = co_await RunOnWorker(
            [missions = MissionStates(), rewards = season->RewardStates(), completed = _slotObjectives.SaveData()] {
                return Texts{SavedJson::Write(missions), SavedJson::Write(rewards), SavedJson::Write(completed)};
            });
    } catch (const std::exception& error) {
        BridgeLog::LogError(fmt::format("The season pass cannot be saved: {}", error.what()),
                            LogMessageType::GAME_FLOW);
    }
    // A season that ended meanwhile, or a later save, has the last word.
    if (snapshot <= _storedSnapshot) co_return;
    _storedSnapshot = snapshot;

    SaveSystem& saves = Saves();
    if (texts) {
        saves.SaveSerialized(PrefsKeysEnum::SeasonPassObjectives, Category, texts->missions);
        saves.SaveSerialized(PrefsKeysEnum::SeasonPassRewardsData, Category, texts->rewards);
        saves.SaveSerialized(PrefsKeysEnum::SeasonPassCompletedMissions, Category, texts->completed);
    }
    saves.SaveInt(PrefsKeysEnum::SeasonPassScore, Category, medals);
}

void SeasonPassSystem::ClearSeasonPassData() {
    // Counts every save started so far as stored, so one still on the worker finds its number too
    // low and cannot write the old season back.
    _storedSnapshot = _lastSnapshot;
    _medals.SetValue(0);
    // With -1 no season counts as launched, so GetLastInstance gives null and AssignInstance does
    // not load.
    SetLastLaunchedSeason(-1);
    SetLastPremiumSeason(-1);
    SaveSystem& saves = Saves();
    for (const PrefsKeysEnum key : {PrefsKeysEnum::SeasonPassScore, PrefsKeysEnum::SeasonPassObjectives,
                                    PrefsKeysEnum::SeasonPassRewardsData, PrefsKeysEnum::SeasonPassObjectiveRefillTime})
        saves.ClearKey(key);
    _slotObjectives.ClearAllCompletedMissions(false);
    _loadedMissions.clear();
    saves.ClearKey(PrefsKeysEnum::SeasonPassCompletedMissions);
    saves.SaveToPersistentLocation();
}

// Rank, medals and tiers.

void SeasonPassSystem::FollowRankOf(const AssemblyCompany* company) {
    // An event company has ranks of its own, which do not open the pass.
    if (company && !company->IsEvent()) _mainCompanyPrestige = company->PrestigeLevel();
}

bool SeasonPassSystem::IsRankRequirementMet() const { return _mainCompanyPrestige >= Settings().RequiredRank(); }

// Gains below 1 are ignored. The sum is formed in long long and capped: 2,147,483,600 plus 100
// would overflow an int, and gives INT_MAX instead.
void SeasonPassSystem::GainMedals(int value) {
    if (value < 1) return;
    const long long sum = static_cast<long long>(_medals.Value()) + value;
    if (sum >= 1) _medals.SetValue(static_cast<int>(std::min<long long>(sum, INT_MAX)));
}

int SeasonPassSystem::CurrentTier() const {
    return CurrentInstance() ? CurrentInstance()->GetCurrentTier(_medals.Value()) : 1;
}

int SeasonPassSystem::CountAvailableRewards() const {
    if (!CurrentInstance()) return 0;
    return CurrentInstance()->CountAvailableRewards(_medals.Value(), _isPremiumSeasonPassActive.Value());
}

// While _currentTier is below 1 the tier is only recorded, so the first evaluation announces
// nothing. A gain that crosses several tiers at once sends a single event with the final tier.
void SeasonPassSystem::EvaluateTier(int medals) {
    if (!CurrentInstance()) return;
    const int newTier = CurrentInstance()->GetCurrentTier(medals);
    if (_currentTier < 1) {
        _currentTier = newTier;
        return;
    }
    if (newTier == _currentTier) return;
    // Whether the tier that was being worked on was bought.
    const SeasonLadder& ladder = CurrentInstance()->Rewards();
    // Tiers count from 1 and the ladder from 0, hence the minus one. The size test comes first
    // because the tier is one past the ladder when all are reached: in a ladder of 30, tier 31 has
    // no entry.
    const bool bought = static_cast<int>(ladder.size()) >= _currentTier &&
                        ladder[static_cast<std::size_t>(_currentTier - 1)]->IsAvailableThroughGoldPurchase();
    _currentTier = newTier;
    EventsManager::SendEvent(SeasonTierLevelUpGameEvent{.Level = newTier, .IsAvailableThroughGoldPurchase = bought});
}

bool SeasonPassSystem::CanClaimReward(const MedalsBasedRewardContainer& container) const {
    return container.WasUnlocked(_medals.Value());
}

// Does nothing when the player has too little; a balance equal to the price is enough. The reward
// is unlocked here, not claimed.
void SeasonPassSystem::UnlockRewardWithGold(MedalsBasedRewardContainer& container) {
    PlayerInventory& inventory = *GameSettings::GetSetting<PlayerInventory>();
    const int price = container.GetUnlockGoldPrice();
    if (inventory.HardCurrency.Value() < price) return;
    inventory.SpendHardCurrency(price, "season_pass_reward", ItemCategory::SeasonPass);
    container.UnlockUsingGold();
}

// Claims what the instance still owes for the medals held. The saved states are read into it
// first, so that rewards claimed earlier are not claimed again; a blank record is passed over, as
// reading it would reset the instance. A damaged one throws DataError before a reward is claimed.
// The premium side depends on the pass bought for this very season, not on
// _isPremiumSeasonPassActive, which is about the current one.
void SeasonPassSystem::ClaimAllAvailableRewards(const std::shared_ptr<SeasonPassInstance>& instance) {
    const std::string saved = Saves().GetString(PrefsKeysEnum::SeasonPassRewardsData);
    if (!Strings::IsBlank(saved)) instance->DeserializeRewards(saved);
    const bool premium = LastPremiumSeason() == instance->Id();
    for (const SeasonTierPtr& tier : instance->Rewards()) {
        if (!tier->WasUnlocked(_medals.Value())) continue;
        if (tier->HasUnclaimedFreeReward()) tier->ClaimFree(false);
        if (premium && tier->HasUnclaimedPremiumReward()) tier->ClaimPremium(false);
    }
}

// The premium pass.

int SeasonPassSystem::LastPremiumSeason() const {
    return Saves().GetInt(PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass, -1);
}

// Records the season that the pass was bought for, with -1 for none. The flag is set before the
// slots are filled and the event is sent, so listeners to the event find it up to date.
void SeasonPassSystem::SetLastPremiumSeason(int id) {
    Saves().SaveInt(PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass, Category, id);
    const bool current = CurrentInstance() && id == CurrentInstance()->Id();
    _isPremiumSeasonPassActive.SetValue(current);
    if (current && id >= 0) FillCurrentObjectives(-1);
    EventsManager::SendEvent(PremiumSeasonChangedGameEvent{.Value = id});
}

// Gives false, with a log entry, when the window is not found, and true once the request to open
// it is sent.
bool SeasonPassSystem::OpenSeasonPassPurchaseWindow() {
    const std::string name = Systems::Get<SeasonPassVersionSystem>()->CurrentSeasonPassWindowName();
    const Template<UIWindow> window = UIWindowContainer::Current().GetWindow(name);
    if (!window) {
        BridgeLog::Log("Window " + name + " not found ", LogMessageType::UI);
        return false;
    }

    auto data = std::make_shared<SeasonPassPurchaseWindowData>();
    // Looks the season up on each call instead of capturing it, so an open window follows a change
    // of season and gets an empty text when there is none.
    data->RemainingTime = [] {
        const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
        const InstancePtr season = seasons ? seasons->CurrentInstance() : nullptr;
        return season ? TimedEventInstance::FormatTime(season->RemainingTimeToEnd()) : std::string();
    };
    data->PremiumPass = StoreItemSettings::Main().PremiumSeasonPass();
    EventsManager::SendEvent(OpenDialogGameEvent{{.WindowPrefab = window,
                                                  .PropertiesVO = std::move(data),
                                                  .Animate = false,
                                                  .ForceShow = true,
                                                  .CloseRemoveLast = false,
                                                  .PauseInput = true,
                                                  .CloseIfDuplicated = false}});
    return true;
}
