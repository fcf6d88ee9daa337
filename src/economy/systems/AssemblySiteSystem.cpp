#include "economy/systems/AssemblySiteSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "backend/time/TimeSystem.h"
#include "config/DebugSettings.h"
#include "config/RemoteConfigParser.h"
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/site/TotalIncomeWrapper.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/ASceneBuildingSystem.h"
#include "economy/systems/IAssemblyViewId.h"
#include "economy/systems/OfflineGainSystem.h"
#include "economy/systems/OfflineSimulation.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Scene.h"
#include "flow/GameFlowSystem.h"
#include "flow/loading/LoadingProgressSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/RankUpReward.h"
#include "rewards/chests/GatchaSettings.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "save/CloudTookSaveGameEvent.h"
#include "save/ResolveConflictGameEvent.h"
#include "save/SaveSystem.h"
#include "store/StoreEvents.h"
#include "ui/animation/DisableOnChestAnimation.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/production/ProductionWindows.h"
#include "world/assets/AssetLoadingSystem.h"
#include "world/biome/ProductionTypeVisualSettings.h"
#include "world/elements/ScaleWhenSelected.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputConfig.h"

namespace {

// The rewards of a company's own chests are that company's, whichever company is played when one is opened.
void AssignChestContentsToTheirCompanies() {
    const Ref<AssemblyCompanyConfigs> configs = GameSettings::GetSetting<AssemblyCompanyConfigs>();
    for (const auto& company : configs->GetAllCompanies()) {
        AssemblyCompanySettings* settings = configs->GetSettings(company->Name());
        if (settings && settings->Gatcha) settings->Gatcha->ReassignCustomBoxesContentCompany(*company);
    }
}

constexpr float OfflineProductionRate = 0.25f;
// A time warp also ticks the selected site, for show, by this many seconds.
constexpr float ShortestVisibleJump = 30;
constexpr float LongestVisibleJump = 60;
constexpr int HighestTimeFactor = 10;

void Trace(std::string_view message) { BridgeLog::Log(message, LogMessageType::FILELOADING); }

// Empty when the economy runs without a world.
Ref<CameraSystem> WorldCamera() { return Systems::Find<CameraSystem>(); }

void FitCameraTo(const AssemblySite& site) {
    if (const auto camera = WorldCamera())
        camera->SetFarBound(site.GetDistanceToNextUnlockableIslandMiddle() + site.farBoundOffset);
}

// A rank-up keeps saving off until its reload: this writes the game as it stands and leaves saving off again.
Task<> SaveDuringRankUp(Ref<GameFlowSystem> flow) {
    co_await flow->WaitForCurrentSaveEndAsync();
    flow->SetIsSavingEnabled(true);
    // Switching it on may have started the save already.
    co_await flow->SaveCurrentGameStateAsync();
    co_await flow->WaitForCurrentSaveEndAsync();
    if (!Systems::ApplicationIsQuitting()) flow->SetIsSavingEnabled(false);
}

// The engine's own, since the reload removes the site system.
Task<> ReloadAfterRankUp(std::string companyName) {
    const Ref<AssemblyCompany> company =
        GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(companyName);
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    Systems::Get<CanvasUISystem>()->CloseAll(true, false, true);
    Systems::Get<CanvasUISystem>()->OpenSplash(*company);

    co_await SaveDuringRankUp(flow);
    if (Systems::ApplicationIsQuitting()) co_return;
    flow->LoadGameplay(company, true);
}

}  // namespace

DESCRIBE(AssemblySiteSystem) {
    type.Base<UpdatedSystem>()
        .Field("_timeFactor", &AssemblySiteSystem::_timeFactor)
        .Field("_pause", &AssemblySiteSystem::_pause)
        .Field("fixedTick", &AssemblySiteSystem::_fixedTick);
}

AssemblySiteSystem::AssemblySiteSystem() = default;

AssemblySiteSystem::~AssemblySiteSystem() = default;

void AssemblySiteSystem::AwakeSystem() {
    if (_fixedTick > 0) BridgeLog::LogError("Game is running on fixed tick. If this is intended, ignore this error");
    _assemblyCompanyParent = Scene::Find(AssemblyCompanyContainerName);
    if (!_assemblyCompanyParent) {
        _assemblyCompanyParent = SceneObject::Create(AssemblyCompanyContainerName);
        _assemblyCompanyParent->AddComponent<DisableOnChestAnimation>();
    }
    _timeSystem = Systems::Get<TimeSystem>();
    // The club may owe the time between another device's save and its load here (see OweTimeAway), which this club
    // never played. It is paid at the first save of this device that the cloud takes once that device is due: if
    // that device played on, its later save would have been in the cloud first and refused this one; a save that
    // went up before the due has that device's later saves refused instead, and the conflict that they meet keeps
    // one side of the two. That device's later save met here, the player decides between the two sides: what it
    // played is on its own, so keeping this side pays the time at once, which nobody on this side played, and a
    // restart to the cloud's side drops what the old side owed with it.
    EventsManager::AddListener<CloudTookSaveGameEvent>([this] { PayOwedTimeAway(); }).AddTo(*this);
    EventsManager::AddListener<ResolveConflictGameEvent>([this](const ResolveConflictGameEvent& decided) {
        SettleOwedTimeAway(decided.UseAlternate);
    }).AddTo(*this);
    // The clock set right is no time that passed: the stages neither earn for it nor lose.
    EventsManager::AddListener<ClockSetGameEvent>([this](const ClockSetGameEvent& set) {
        _lastDateTime += set.Moved;
    }).AddTo(*this);
}

void AssemblySiteSystem::RemoveSystem() {
    PayContracts();
    UnloadCompany();
    if (!_assemblyCompanyParent) return;
    // It lasts until the end of the frame, and the next system must not take it up.
    _assemblyCompanyParent->SetName("marked_for_destruction");
    _assemblyCompanyParent->Destroy();
}

void AssemblySiteSystem::UnloadCompany() {
    _companyDisposables.Clear();
    _totalIncome.reset();
    if (!_currentAssemblyCompany) return;
    _currentAssemblyCompany->Dispose();
    if (const auto builder = Systems::Find<ASceneBuildingSystem>()) builder->RecycleAssemblyCompany();
    if (!_assemblyCompanyParent) return;
    for (const Ref<SceneObject>& child : _assemblyCompanyParent->Children())
        if (child->Name() == AssemblySiteContainerName) child->Destroy();
}

void AssemblySiteSystem::UpdateActiveAssembly() {
    if (!_currentAssemblyCompany) return;
    const DateTime now = _timeSystem->GetCurrentTime();
    const TimeSpan gap = now - std::exchange(_lastDateTime, now);
    if (!std::exchange(_tick, false) && _pause) return;

    auto seconds = static_cast<float>(gap.TotalSeconds());
    if (seconds > OFFLINE_GAIN_MIN_DELTA) {
        // The end of loading pays for all the time since the last save, this gap included.
        const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
        if (flow && flow->CurrentGameState() == GameStateEnum::LOADING_GAMEPLAY) return;
        Trace("AssemblySiteSystem - OFFLINE_GAIN_MIN_DELTA < deltaSeconds - grant user offline gain");
        return GrantUserOfflineGain(seconds > OFFLINE_GAIN_POPUP_MIN_DELTA, gap);
    }
    if (_fixedTick > 0) seconds = _fixedTick;
    if (GameSettings::GetSetting<DebugSettings>()->updateDeltaTime) seconds = Time::DeltaTime();
    // A clock that was set back must not run production backwards.
    if (seconds <= 0) return;
    for (int i = 0; i < _timeFactor; ++i) _currentAssemblyCompany->UpdateTick(seconds);
}

void AssemblySiteSystem::SetTimeFactor(int ticksPerFrame) {
    _timeFactor = std::clamp(ticksPerFrame, 1, HighestTimeFactor);
}

Task<> AssemblySiteSystem::LoadAssemblyCompany(Ref<AssemblyCompany> companyTemplate, bool loadLockedSites) {
    const bool changed = !_currentAssemblyCompany || _currentAssemblyCompany->Name() != companyTemplate->Name();
    // What is owed belongs to the company that is leaving.
    PayContracts();
    UnloadCompany();
    RemoteConfigParser::LoadBundled(*companyTemplate);
    RestoreCompany(*companyTemplate);
    AssignChestContentsToTheirCompanies();
    const Ref<AssemblyCompany> company = _currentAssemblyCompany;

    co_await PreloadBundleAssetsForCompany(company->PrestigeLevel() + 1);

    const auto siteCount = static_cast<int>(company->AssemblySites().size());
    const Ref<LoadingProgressSystem> progress = Systems::Get<LoadingProgressSystem>();
    const int start = progress->MaxProgressToDisplay();
    for (int index = 0; index < siteCount; ++index) {
        progress->StartNextLoadingStage(start + index * ((100 - start) / siteCount), "loading_config");
        if (loadLockedSites || company->GetAssemblySite(index, true)->Unlocked()) BuildSite(index, true);
        co_await NextFrame();
    }
    if (const auto camera = WorldCamera())
        camera->SetNearBound(GameSettings::GetSetting<InputConfig>()->CameraNearBound);
    SelectSite(0).Forget();
    SubscribeToCompany();
    if (changed) EventsManager::SendEvent(AssemblyCompanyChangedGameEvent{.NewCompany = company});
    company->ResetSoftCurrencyIfNegative();
}

// The pictures of the clubs that the next rank shows, so that no window waits for them as it first opens.
Task<> AssemblySiteSystem::PreloadBundleAssetsForCompany(int rank) {
    const Ref<AssemblyCompany> company = _currentAssemblyCompany;
    co_await Systems::Get<AssetLoadingSystem>()->PreloadBundlesForCompany(*company);
    if (!company) co_return;
    std::set<ProductionTypeEnum> types;
    int shownSites = 0;
    for (const auto& site : company->AssemblySites()) {
        const auto& lines = site->SortedAssemblyLines();
        if (!company->IsEvent() && (lines.empty() || rank < lines.front()->UnlockPrestige)) continue;
        ++shownSites;
        for (const AssemblyLine* line : lines) types.insert(line->ProductionTypeUniqueId);
    }
    const int highestSite = company->IsEvent() ? static_cast<int>(company->AssemblySites().size()) - 1 : shownSites - 1;
    co_await WhenAll(company->Settings()->GetCompanyManagerConfig().PreloadSprites(company->Name(), highestSite),
                     GameSettings::GetSetting<ProductionTypeVisualSettings>()->PreloadSprites(
                         [&types](ProductionTypeEnum type) { return types.contains(type); }));
}

void AssemblySiteSystem::RestoreCompany(const AssemblyCompany& companyTemplate) {
    AssemblyCompany& company = GameSettings::GetSetting<AssemblyCompanyConfigs>()->LoadedCompany();
    // Should loading fail, there must be no half-made company to tick or to save.
    _currentAssemblyCompany = nullptr;
    companyTemplate.CopyBaseData(company);
    company.PopulateManagers();
    company.SetDefaultData();
    company.LoadData(company.SaveKey());
    company.PopulateAllData(company.PrestigeLevel());
    GameSettings::GetSetting<PlayerInventory>()->CurrentCompanyRank = company.PrestigeLevel();

    _currentAssemblyCompany = &company;
    _lastDateTime = _timeSystem->GetCurrentTime();
    company.SaveSubscriptionState();
    company.RecalculateManagerBonuses();
    company.RecalculateBoosterMultiplier();
    _assemblyCompanyParent->SetLocalPosition(company.WorldOrigin());
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::LastLoadedSite, PrefsTypeEnum::ProductionSite,
                                           company.Name());
}

void AssemblySiteSystem::BuildSite(int index, bool allowBatching) {
    AssemblyCompany& company = *_currentAssemblyCompany;
    company.GetAssemblySite(index, true)->StartModel(company);
    if (const auto builder = Systems::TryGet<ASceneBuildingSystem>())
        builder->BuildAssemblySite(company, AssemblySiteContainerName, *_assemblyCompanyParent, index, allowBatching);
}

void AssemblySiteSystem::SubscribeToCompany() {
    const auto recalculateBoost = [this] { _currentAssemblyCompany->RecalculateBoosterMultiplier(); };
    _companyDisposables += EventsManager::AddListener<SubscriptionBoughtOrRenewedGameEvent>(recalculateBoost);
    _companyDisposables += EventsManager::AddListener<SubscriptionPurchaseFailedGameEvent>(recalculateBoost);
    _companyDisposables +=
        EventsManager::AddListener<ObjectiveRewardClaimedGameEvent>([this] { ObjectiveClaimedHandler(); });
    _companyDisposables += EventsManager::AddListener<IslandLockStatusChangedGameEvent>([this] {
        for (const auto& site : _currentAssemblyCompany->AssemblySites())
            site->RefreshUnlockableLine(_currentAssemblyCompany->PrestigeLevel(), true);
        FitCameraTo(*_currentAssemblySite);
    });
    _companyDisposables += Systems::Get<AssemblyPanelVersionSystem>()->OnModeSwitch.Subscribe(
        [this](AssemblyPanelType version) { OnLineBoostVersionChangeHandler(version); });
    _companyDisposables += _currentAssemblyCompany->PlayerCollectibles().CardsCollectionChanged.Subscribe(
        [this](const ManagerId& id, CollectionChangeType change, int count) {
            if (change == CollectionChangeType::Insert) HireWithFirstCards(id, count);
        });
}

void AssemblySiteSystem::HireWithFirstCards(const ManagerId& id, int count) {
    const AssemblyCompany& company = *_currentAssemblyCompany;
    ManagerConfig* config = company.GetConfigById(id);
    if (!config || config->Level != 0 || count <= 0 || company.PlayerCollectibles().GetNumCards(id) != count) return;
    ManagerUpgradeCommand(0, [config](int level) { config->Level = level; }, false, false).Execute(*config);
}

Task<> AssemblySiteSystem::Save(bool carryingWhatIsHeld) {
    PayContracts(!carryingWhatIsHeld);
    return _currentAssemblyCompany ? _currentAssemblyCompany->SaveData() : Task<>::Completed();
}

void AssemblySiteSystem::AddContract(std::shared_ptr<CurrencyContractBase> contract, bool mayBeCarried) {
    if (contract) (mayBeCarried ? _carriedContracts : _contracts).push_back(std::move(contract));
}

void AssemblySiteSystem::PayContracts(bool carriedToo) {
    // A payout may add contracts, or ask for a save.
    while (!_contracts.empty() || (carriedToo && !_carriedContracts.empty())) {
        for (const auto& contract : std::exchange(_contracts, {})) contract->Dispose();
        if (carriedToo)
            for (const auto& contract : std::exchange(_carriedContracts, {})) contract->Dispose();
    }
}

Ref<TotalIncomeWrapper> AssemblySiteSystem::TotalIncome() const { return _totalIncome.get(); }

Task<> AssemblySiteSystem::SelectSite(int index) {
    AssemblySite* site = _currentAssemblyCompany ? _currentAssemblyCompany->GetAssemblySite(index) : nullptr;
    // A club that the rank has not opened has neither a model running nor a place in the world to show.
    if (!site || !site->IsStarted()) return Task<>::Completed();
    // Its views are made while the camera turns to it; AssemblySiteDressedGameEvent tells when they are all there.
    if (const auto builder = Systems::TryGet<ASceneBuildingSystem>()) builder->PrepareSite(index);
    if (_currentAssemblySite == site) return Task<>::Completed();
    _currentAssemblySite = site;
    _currentSiteIndex = index;

    std::vector<TotalIncomeWrapper::Income> lineIncomes;
    for (const AssemblyLine* line : site->SortedAssemblyLines()) lineIncomes.push_back(line->RealIncomePerSecond);
    _totalIncome =
        std::make_unique<TotalIncomeWrapper>(site->GetAssemblyCrane().RealTotalTransport,
                                             site->GetAssemblyTrain().RealTotalTransport, std::move(lineIncomes));

    FitCameraTo(*site);
    EventsManager::SendEvent(AssemblySiteSelectedGameEvent{.SelectedSiteIndex = index, .SelectedSite = site});
    const auto camera = WorldCamera();
    return camera ? WhenCompleted(camera->SwitchSite(index)) : Task<>::Completed();
}

bool AssemblySiteSystem::TrySwitchSite(int step) {
    if (!_currentAssemblySite) return false;
    const int index = _currentSiteIndex + step;
    const AssemblySite* site = _currentAssemblyCompany->GetAssemblySite(index);
    if (!site || !site->Unlocked()) return false;
    SelectSite(index).Forget();
    return true;
}

bool AssemblySiteSystem::TrySwitchSite(ProductionTypeCategoryEnum category) {
    if (!_currentAssemblyCompany) return false;
    const auto& sites = _currentAssemblyCompany->AssemblySites();
    const auto found = std::ranges::find(sites, category, &AssemblySite::ProductionTypeCategory);
    if (found == sites.end() || !(*found)->IsStarted()) return false;
    SelectSite(static_cast<int>(found - sites.begin())).Forget();
    return true;
}

int AssemblySiteSystem::AssemblySiteOffset() const {
    const auto builder = Systems::TryGet<ASceneBuildingSystem>();
    return builder ? builder->SiteOffset() : ASceneBuildingSystem::DefaultSiteOffset;
}

Task<> AssemblySiteSystem::FocusTo(int siteIndex, AssemblyType type, int lineIndex, bool moveXAxis,
                                   Vector2 screenPosition, bool changeFov) {
    co_await SelectSite(siteIndex);
    co_await FocusTo(type, lineIndex, moveXAxis, screenPosition, changeFov);
}

Task<> AssemblySiteSystem::FocusTo(AssemblyType type, int lineIndex, bool moveXAxis, Vector2 screenPosition,
                                   bool changeFov) {
    const Ref<SceneObject> target =
        GetObjectById({_currentAssemblyCompany->Name(), ManagerScope::Assembly, _currentSiteIndex, type, lineIndex});
    const auto camera = WorldCamera();
    if (!target || !camera) return Task<>::Completed();
    return WhenCompleted(camera->FocusElement(target, moveXAxis, screenPosition, changeFov));
}

Ref<SceneObject> AssemblySiteSystem::GetObjectById(const AssemblyElementId& id) const {
    if (!_assemblyCompanyParent) return nullptr;
    for (const Ref<IAssemblyViewId>& view : _assemblyCompanyParent->GetComponentsInChildren<IAssemblyViewId>(true))
        if (view->AssemblyId() == id) return view->CameraTarget();
    return nullptr;
}

bool AssemblySiteSystem::TrySelectLine(int index) {
    AssemblyLine* line = _currentAssemblySite ? _currentAssemblySite->GetAssemblyLine(index) : nullptr;
    return line && TrySelectLine(*line);
}

bool AssemblySiteSystem::TrySelectLine(AssemblyLine& line) {
    if (!line.Unlocked() || ProductionWindows::IsAnySlidingIn()) return false;
    _selectedLineIndex = line.ManageableID().lineIndex;
    if (const Ref<SceneObject> view = GetObjectById(line.ManageableID())) {
        if (const auto pulse = view->GetComponentInParent<ScaleWhenSelected>()) pulse->Select();
    }
    OpenLineWindow(line);
    return true;
}

void AssemblySiteSystem::OpenLineWindow(AssemblyLine& line) {
    ProductionWindows::OpenLineWindow(line, {.target = GetObjectById(line.ManageableID())});
}

void AssemblySiteSystem::UnlockAssemblyLine(int lineIndex) { UnlockAssemblyLine(_currentSiteIndex, lineIndex); }

void AssemblySiteSystem::UnlockAssemblyLine(int siteIndex, int lineIndex) {
    const AssemblyCompany& company = *_currentAssemblyCompany;
    company.GetAssemblySite(siteIndex, true)->UnlockAssemblyLine(lineIndex, company.PrestigeLevel());
}

void AssemblySiteSystem::ResetAssembly() {
    if (_currentAssemblyCompany) _currentAssemblyCompany->Reset();
}

void AssemblySiteSystem::OnLineBoostVersionChangeHandler(AssemblyPanelType version) {
    if (version == AssemblyPanelType::Old) GameSettings::GetSetting<BoosterSettings>()->ResetAllBoosters();
    if (_currentAssemblyCompany) _currentAssemblyCompany->RecalculateBoosterMultiplier();
}

bool AssemblySiteSystem::HaveIdleGain() const {
    return _currentAssemblyCompany &&
           std::ranges::any_of(_currentAssemblyCompany->AssemblySites(),
                               [](const auto& site) { return site->GetNumUnlockedLines() > 0; });
}

void AssemblySiteSystem::GrantUserOfflineGain(bool showWindow, std::optional<TimeSpan> forcedDifference) {
    if (!_currentAssemblyCompany)
        return BridgeLog::LogWarning("Offline gain - _currentAssemblyCompany Missing", LogMessageType::FILELOADING);
    AssemblyCompany& company = *_currentAssemblyCompany;
    const DateTime now = _timeSystem->GetCurrentTime();
    if (!forcedDifference) PayOwedTimeOfThisDevice(company, showWindow);
    // A save taken from another device that was playing on when it saved, and has not been overdue with its next save
    // since: that device may be playing the time since, and then its own save carries what it earns. Paid here as
    // well, the same time would be paid twice; it is owed instead, until that device is overdue.
    if (!forcedDifference && company.MayStillBePlayedElsewhere(now)) return OweTimeAway(company, now);
    const TimeSpan away = forcedDifference.value_or(now - company.LastSaveTime());
    Trace(fmt::format("Offline gain - timediff: {}, showpop: {}", away.ToString(), showWindow));
    // The player has set the clock back: there was no time away to pay for.
    if (away < TimeSpan::Zero()) {
        if (company.PrestigeLevel() >= 2) Systems::Get<MessagingSystem>()->AddOfflineGainError();
        return Trace(fmt::format("Offline gain - timediff {} below 0 ", away.TotalSeconds()));
    }
    if (away.TotalSeconds() <= OFFLINE_GAIN_MIN_DELTA) return;

    const TimeSpan paid = std::min(away, AssemblyCompanySettings::MaxOfflineGainTime());
    const auto [cash, units] = OfflineSimulation::TotalOfflineGain(static_cast<float>(paid.TotalSeconds()), company,
                                                                   OfflineProductionRate, true);
    Trace(fmt::format("Offline gain - TOTAL - gainValue: {} producedUnitsOutput:{}", cash.ToString(), units));
    if (cash <= 0) {
        BridgeLog::LogWarning(fmt::format("Skip adding offline gain {} is below zero", cash.ToString()),
                              LogMessageType::FILELOADING);
    } else if (showWindow) {
        // From another device's save, this device may have been playing the time on the side that it let go of.
        const bool taken = !forcedDifference && company.SavedOnAnotherDevice();
        Systems::Get<OfflineGainSystem>()->AddOfflineGain(
            cash, paid, taken ? OfflineGainSystem::Unplayed : OfflineGainSystem::Away);
    } else {
        Trace(fmt::format("Add offline gain {} without popup ", cash.ToString()));
        company.GainSoftCurrency(cash);
    }
}

namespace {

// A span in the log as the welcome back shows it: whole seconds, the part of a second left out.
long long ShownSeconds(TimeSpan span) { return span.Ticks() / TimeSpan::TicksPerSecond; }

}  // namespace

void AssemblySiteSystem::OweTimeAway(AssemblyCompany& company, DateTime now) {
    const TimeSpan span = std::min(now - company.LastSaveTime(), AssemblyCompanySettings::MaxOfflineGainTime());
    const std::string none = fmt::format(
        "Offline gain - none: the save is another device's, which may still be playing it ({} s since its save)",
        ShownSeconds(span));
    if (span.TotalSeconds() <= OFFLINE_GAIN_MIN_DELTA) return BridgeLog::LogWarning(none, LogMessageType::GAME_FLOW);
    // Worked out now, on the club as that device left it, as that device's own next launch would pay it. The time has
    // passed either way: the booster runs down and the vaults fill as they would for any time away.
    const BigValue cash = OfflineSimulation::TotalOfflineGain(static_cast<float>(span.TotalSeconds()), company,
                                                              OfflineProductionRate, true)
                              .cash;
    if (cash <= 0) return BridgeLog::LogWarning(none, LogMessageType::GAME_FLOW);
    const DateTime dueBy = company.NextSaveBy().value_or(now);
    company.OweTimeAway({.span = span, .cash = cash, .dueBy = dueBy, .waitsOn = company.SavedOn()});
    BridgeLog::LogWarning(fmt::format("{}; owed: {} s, {:.2f} cash, once that device is overdue at {}", none,
                                      ShownSeconds(span), cash.mainValue, dueBy.ToString("HH:mm:ss")),
                          LogMessageType::GAME_FLOW);
}

void AssemblySiteSystem::PayOwedTimeOfThisDevice(AssemblyCompany& company, bool showWindow) {
    // What this device played of that time went with its own side, dropped for this save or lost to a kill: the time
    // is this device's own time away, as its own relaunch would have paid it.
    // The time away that a save carries uncollected is nobody's play: a kill before the collection, or another device
    // taking the save, would otherwise pay it from the save's later time.
    // Either is time that the club as loaded went unplayed; only where the save is this device's own is it sure that
    // the player was away then.
    // A welcome back that said so (time that a keep paid for another device, say) went unplayed wherever the save
    // was made.
    const auto sourceOf = [&company](const OwedTimeAway& owed) {
        return company.SavedOnAnotherDevice() || owed.unplayed ? OfflineGainSystem::Unplayed : OfflineGainSystem::Away;
    };
    for (const OwedTimeAway& owed : company.TakeOwedTimeAtLoad()) {
        const char* what = owed.away ? "time away paid that the save carried uncollected"
                                     : "owed time paid: the save came back to the device that it waited on";
        BridgeLog::Log(
            fmt::format("Offline gain - {}; {} s, {:.2f} cash", what, ShownSeconds(owed.span), owed.cash.mainValue),
            LogMessageType::GAME_FLOW);
        if (showWindow)
            Systems::Get<OfflineGainSystem>()->AddOfflineGain(owed.cash, owed.span, sourceOf(owed));
        else
            company.GainSoftCurrency(owed.cash);
    }
    for (const OwedTimeAway& owed : company.OwedTime())
        if (owed.shut)
            BridgeLog::Log(fmt::format("Offline gain - owed time of another device, shut: a save of the club went up "
                                       "before that device was due by {} ({} s)",
                                       owed.dueBy.ToString("HH:mm:ss"), ShownSeconds(owed.span)),
                           LogMessageType::GAME_FLOW);
}

void AssemblySiteSystem::PayOwedTimeAway() {
    if (!_currentAssemblyCompany) return;
    // While a club loads, its load decides on what its save owes (see PayOwedTimeOfThisDevice).
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    if (flow && flow->CurrentGameState() == GameStateEnum::LOADING_GAMEPLAY) return;
    const auto shut = [this] {
        return std::ranges::count_if(_currentAssemblyCompany->OwedTime(), &OwedTimeAway::shut);
    };
    const auto shutBefore = shut();
    const std::vector<OwedTimeAway> due = _currentAssemblyCompany->TakeOwedTimeAtUpload(_timeSystem->GetCurrentTime());
    if (const auto newlyShut = shut() - shutBefore; newlyShut > 0)
        BridgeLog::Log(fmt::format("Offline gain - owed time shut ({} owed): this save went up before the other "
                                   "device was due, and the cloud refuses what that device sends from now on",
                                   newlyShut),
                       LogMessageType::GAME_FLOW);
    for (const OwedTimeAway& owed : due) {
        // Shut, the cloud's silence says nothing of that device: only that this club never played the time.
        const char* why = owed.shut ? "its later saves would have been refused, and this club never played the time"
                                    : "the cloud has nothing newer of it";
        BridgeLog::Log(fmt::format("Offline gain - owed time paid: the other device was due by {} and {}; {} s, "
                                   "{:.2f} cash",
                                   owed.dueBy.ToString("HH:mm:ss"), why, ShownSeconds(owed.span), owed.cash.mainValue),
                       LogMessageType::GAME_FLOW);
        Systems::Get<OfflineGainSystem>()->AddOfflineGain(
            owed.cash, owed.span, owed.shut ? OfflineGainSystem::Unplayed : OfflineGainSystem::BetweenDevices);
    }
}

void AssemblySiteSystem::SettleOwedTimeAway(bool tookTheCloud) {
    if (!_currentAssemblyCompany || _currentAssemblyCompany->OwedTime().empty()) return;
    AssemblyCompany& company = *_currentAssemblyCompany;
    if (tookTheCloud) {
        BridgeLog::Log(fmt::format("Offline gain - owed time dropped: the cloud's side of a conflict was taken ({} "
                                   "owed)",
                                   company.OwedTime().size()),
                       LogMessageType::GAME_FLOW);
        return company.DropOwedTime();
    }
    // What the other device played of that time went with the side let go of: on this side nobody played it. A club
    // still loading pays it with its own welcome back, as the save's carried one.
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    const bool loading = flow && flow->CurrentGameState() == GameStateEnum::LOADING_GAMEPLAY;
    for (OwedTimeAway& owed : company.TakeOwedTimeAtKeep()) {
        BridgeLog::Log(fmt::format("Offline gain - owed time paid at the keep of this device's side over another "
                                   "device's save; {} s, {:.2f} cash",
                                   ShownSeconds(owed.span), owed.cash.mainValue),
                       LogMessageType::GAME_FLOW);
        if (loading) {
            owed.away = true;
            owed.unplayed = true;
            company.OweTimeAway(std::move(owed));
        } else {
            Systems::Get<OfflineGainSystem>()->AddOfflineGain(owed.cash, owed.span, OfflineGainSystem::Unplayed);
        }
    }
}

OfflineProduction AssemblySiteSystem::TimeWarp(float seconds, bool updateBoosters, bool gainInstantly) {
    AssemblyCompany& company = *_currentAssemblyCompany;
    GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::UseTimeWarp, 1);
    seconds =
        std::clamp(seconds, 0.0f, static_cast<float>(AssemblyCompanySettings::MaxOfflineGainTime().TotalSeconds()));
    const float visibleJump =
        Random::Range(std::min(seconds, ShortestVisibleJump), std::min(seconds, LongestVisibleJump));

    const OfflineProduction production = OfflineSimulation::TotalOfflineGain(seconds, company, 1, updateBoosters);
    Trace(fmt::format("AssemblySiteSystem - Timewrap offline gain - {} - gainValue: {}, producedUnitsOutput: {}",
                      _currentAssemblySite->ManageableID().ToString(), production.cash.ToString(), production.units));
    if (gainInstantly) company.GainSoftCurrency(production.cash);
    _currentAssemblySite->UpdateTick(visibleJump);
    EventsManager::SendEvent(
        TimeWarpGameEvent{.TrueJumpSeconds = seconds, .ViewJumpSeconds = visibleJump, .GainedCash = production.cash});
    return production;
}

bool AssemblySiteSystem::CanAutoRankUp() const {
    const auto objectives = Systems::Find<ObjectiveSystem>();
    return objectives && _currentAssemblyCompany && _currentAssemblyCompany->IsEvent() &&
           objectives->CurrentRankCollection() && objectives->IsRankUpReached();
}

bool AssemblySiteSystem::TryAutoRankUp() {
    if (!CanAutoRankUp()) return false;
    TryIncreasePrestige(false);
    return true;
}

void AssemblySiteSystem::ObjectiveClaimedHandler() {
    if (TryAutoRankUp()) return;
    if (const auto flow = Systems::Find<GameFlowSystem>()) flow->SaveCurrentGameState();
}

void AssemblySiteSystem::TryIncreasePrestige(bool reset) {
    if (_currentAssemblyCompany->CanIncreasePrestige()) IncreasePrestige(reset);
}

Task<> AssemblySiteSystem::ReloadAfterCelebration() {
    // The rank and its chest are the player's already. The show lasts as long as the player lingers over it, and
    // neither closing the game nor the phone ending it meanwhile may take them back, or let the chest be rolled again.
    const Subscription saveOnLeaving = EventsManager::AddListener<LeavingCompanyGameEvent>(
        [] { Systems::Get<GameFlowSystem>()->SetIsSavingEnabled(true); });
    co_await SaveDuringRankUp(Systems::Get<GameFlowSystem>());
    co_await RankUpReward::WaitForCelebration(_currentAssemblyCompany->PrestigeLevel());
    ReloadAfterRankUp(_currentAssemblyCompany->Name()).Forget();
}

void AssemblySiteSystem::IncreasePrestige(bool reset) {
    AssemblyCompany& company = *_currentAssemblyCompany;
    // The new rank is saved before anything else happens, which a reward still to be paid would put off.
    PayContracts();
    Systems::Get<GameFlowSystem>()->SetIsSavingEnabled(false);
    if (const auto objectives = Systems::Find<ObjectiveSystem>()) objectives->CloseRank();
    company.IncreasePrestige(reset);
    const int rank = company.PrestigeLevel();
    GameSettings::GetSetting<PlayerInventory>()->CurrentCompanyRank = rank;
    for (const auto& site : company.AssemblySites()) {
        if (!site->Unlocked()) continue;
        if (site->IsStarted()) site->ApplyRank(rank, true);
        BuildSite(site->ManageableID().factoryIndex, false);
    }
    if (_currentAssemblySite) FitCameraTo(*_currentAssemblySite);
    if (!company.IsEvent()) GameSettings::GetSetting<PlayerStats>()->ClearPrestigeData().Forget();

    if (RankUpReward::TryClaim(company)) return ReloadAfterCelebration().Forget();
    if (reset) return ReloadAfterRankUp(company.Name()).Forget();
    Systems::Get<GameFlowSystem>()->SetIsSavingEnabled(true);
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
}
