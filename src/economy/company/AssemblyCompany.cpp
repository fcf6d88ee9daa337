/*
 * Holds the state of one company: its balances, rank, booster, managers, sites and save stamps.
 * CopyBaseData wipes the target and fills it from a template, LoadData lays a stored save over
 * that, and SaveData stamps the state and hands a snapshot to storage. The booster multiplier and
 * the company's manager bonuses are pushed into the unlocked sites, so they have to be
 * recalculated when a site opens or their sources change. The save stamps and the device mark also
 * decide which debts of time away this device may take.
 */
#include "economy/company/AssemblyCompany.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "backend/time/TimeSystem.h"
#include "config/RemoteConfigDto.h"
#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/company/CompanySaveDocument.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/stats/PlayerStats.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/DeepCopy.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/Enum.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "platform/Device.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "save/SaveSettings.h"
#include "save/StoredDocument.h"
#include "store/StoreItemSettings.h"
#include "ui/localization/Localize.h"

namespace {

// Remembers the rank of the main company while an event is loaded. PrestigeLevelIndex writes it,
// and MainCompanyPrestigeLevelIndex reads it.
struct MainCompanyRank {
    int index = 0;
};

PlayerStats& Stats() { return *GameSettings::GetSetting<PlayerStats>(); }

DateTime Now() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }

void ReportMissing(std::string_view part) {
    BridgeLog::LogError(fmt::format("Missing {} in remote config dto", part), LogMessageType::FILELOADING);
}

// The first saves of the clubs that this launch made by the device's clock, by save key.
using FirstSavesOnTheDevicesClock = std::map<PrefsKeysEnum, DateTime>;

// A stored club of this launch's device clock, the one left for an event's say, takes the move too, or coming back
// to it would pay the move as time away, or nothing for the time that did pass. Its text is changed only where it
// still holds the stamps of that save, and once the save's own write has landed.
Task<> MoveStoredStamps(PrefsKeysEnum key, DateTime last, std::optional<DateTime> first, TimeSpan moved) {
    const StoredDocument::Versions& versions = StoredDocument::Versions::Of(key);
    // The condition reads both counters afresh, so a save begun during the wait is waited for too.
    // Reading the text sooner would find an older stamp, and the move would be dropped.
    if (versions.stored < versions.taken) co_await WaitUntil([&versions] { return versions.stored >= versions.taken; });
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(saves->GetString(key));
    } catch (const std::exception&) {
        co_return;
    }
    // Gives nothing for a field that is absent, not a string or not a time, so the comparisons
    // below fail for it instead of throwing.
    const auto stamp = [&document](const char* name) {
        const auto found = document.find(name);
        return found != document.end() && found->is_string()
                   ? DateTime::TryParse(found->get<std::string>(), DateTime::Zone::Ignore)
                   : std::nullopt;
    };
    // A different stamp means that the text comes from another save, which this move does not
    // concern.
    if (stamp("_lastSaveTime") != last) co_return;
    document["_lastSaveTime"] = (last + moved).ToIsoString();
    if (const std::optional<DateTime> next = stamp("_nextSaveBy"))
        document["_nextSaveBy"] = (*next + moved).ToIsoString();
    // The test of `first` itself is needed, since two empty optionals compare equal and the empty
    // one would then be read.
    if (first && stamp("_saveStartTime") == first) document["_saveStartTime"] = (*first + moved).ToIsoString();
    saves->SaveSerialized(key, PrefsTypeEnum::ProductionSite, document.dump());
}

void AddUnlessOverflowing(ReactiveProperty<int>& balance, int amount) {
    // Compares before adding, because the sum itself could overflow. A gain that does not fit is
    // dropped whole, not cut: a gain of 100 still goes through at 2147483547 and is refused one
    // point higher. The amount must not be negative, which both callers check.
    if (balance.Value() <= std::numeric_limits<int>::max() - amount) balance.SetValue(balance.Value() + amount);
}

}  // namespace

DESCRIBE(AssemblyCompany) {
    type.Base<Object>()
        .Field("name", &AssemblyCompany::_name)
        .Field("_companyNameLoca", &AssemblyCompany::_companyNameLoca)
        .Field("mainAxis", &AssemblyCompany::_mainAxis)
        .Field("worldOrigin", &AssemblyCompany::_worldOrigin)
        .Field("_defaultSoftCurrency", &AssemblyCompany::_defaultSoftCurrency)
        .Field("_defaultResearchPoints", &AssemblyCompany::_defaultResearchPoints)
        .Field("_guaranteedCards", &AssemblyCompany::_guaranteedCards)
        .Field("AssemblySites", &AssemblyCompany::_assemblySites)
        .AfterLoad(&AssemblyCompany::ReassignIds);
}

int AssemblyCompany::GetCurrentRank() { return GameSettings::GetSetting<PlayerInventory>()->CurrentCompanyRank; }

int AssemblyCompany::MainCompanyPrestigeLevelIndex() { return Engine::Get<MainCompanyRank>().index; }

AssemblyCompany::AssemblyCompany()
    : _booster(std::make_unique<Booster>()), _playerCollectibles(std::make_unique<ManagersCollection>()) {}

AssemblyCompany::~AssemblyCompany() = default;

std::string AssemblyCompany::TranslatedCompanyName() const { return Localize::Text(_companyNameLoca); }

AssemblyCompanySettings* AssemblyCompany::Settings() const {
    return GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(_name);
}

// A company without settings counts as no event, and so uses the main save key.
bool AssemblyCompany::IsEvent() const {
    const AssemblyCompanySettings* settings = Settings();
    return settings && settings->IsEvent();
}

AssemblySite* AssemblyCompany::GetAssemblySite(int index, bool throwIfMissing) const {
    if (index >= 0 && index < std::ssize(_assemblySites)) return _assemblySites[index].get();
    if (throwIfMissing)
        throw std::out_of_range(fmt::format("Requested a non existent assembly site index!: {}", index));
    return nullptr;
}

std::vector<bool> AssemblyCompany::GetFactoriesUnlock() const {
    std::vector<bool> unlocked;
    for (const auto& site : _assemblySites) unlocked.push_back(site->Unlocked());
    return unlocked;
}

void AssemblyCompany::UpdateTick(float timeDelta) {
    // The booster goes first, so that a changed multiplier reaches the sites before they work
    // through the same tick.
    if (_booster->UpdateTick(timeDelta)) RecalculateBoosterMultiplier();
    for (const auto& site : _assemblySites) site->UpdateTick(timeDelta);
}

BigValue AssemblyCompany::GetIncomePerSecond() const {
    BigValue sum;
    for (const auto& site : _assemblySites)
        if (site->Unlocked()) sum += site->GetIncomePerSecond();
    return sum;
}

void AssemblyCompany::GainSoftCurrency(BigValue amount) {
    if (amount < 0) return;
    SoftCurrency.SetValue(SoftCurrency.Value() + amount);
    Stats().UpdateValue(CollectedValueType::EarnSoftCurrency, amount);
}

void AssemblyCompany::SpendSoftCurrency(BigValue amount) {
    // The balance is not checked here. UpgradeAssembly, for one, compares the price with the cash
    // before it calls this.
    SoftCurrency.SetValue(SoftCurrency.Value() - amount);
    Stats().UpdateValue(CollectedValueType::SpendSoftCurrency, amount);
}

void AssemblyCompany::GainResearchPoints(int amount, GainType gainType) {
    if (amount <= 0) return;
    AddUnlessOverflowing(ResearchPoints, amount);
    Stats().UpdateValue(CollectedValueType::EarnResearchPoints, amount);
    EventsManager::SendEvent(ResearchGainGameEvent(amount, gainType));
}

void AssemblyCompany::SpendResearchPoints(int amount, const std::string& itemId, ItemCategory category) {
    // Subtracting as double, which holds each int exactly, keeps the step from overflowing int.
    ResearchPoints.SetValue(Math::TruncateToInt(static_cast<double>(ResearchPoints.Value()) - amount));
    Stats().UpdateValue(CollectedValueType::SpendResearchPoints, amount);
    EventsManager::SendEvent(ResearchPointsSpendGameEvent(amount, itemId, category));
}

void AssemblyCompany::GainTrophies(int amount) {
    if (amount > 0) AddUnlessOverflowing(Trophies, amount);
}

void AssemblyCompany::ResetSoftCurrencyIfNegative() {
    if (SoftCurrency.Value() < 0) SoftCurrency.SetValue(GetDefaultSoftCurrency());
}

BigValue AssemblyCompany::GetDefaultSoftCurrency(int rank) const {
    if (_defaultSoftCurrency.empty()) return 0;
    // Ranks count from 1 and the list from 0, so rank 3 reads entry 2. A rank past the end gets
    // the last amount: with four entries, rank 9 reads entry 3.
    const int index = rank == CurrentRank ? _prestigeLevelIndex : rank - 1;
    return _defaultSoftCurrency[std::clamp(index, 0, static_cast<int>(_defaultSoftCurrency.size()) - 1)];
}

int AssemblyCompany::PrestigeLevelIndex() const {
    // Templates stay at the first rank, and must not pass that off as the player's.
    const bool isLive = this == &GameSettings::GetSetting<AssemblyCompanyConfigs>()->LoadedCompany();
    if (isLive && !IsEvent()) Engine::Get<MainCompanyRank>().index = _prestigeLevelIndex;
    return _prestigeLevelIndex;
}

void AssemblyCompany::IncreasePrestige(bool reset) {
    // The rank rises first, because the steps below read it: the sites take it over, and a reset
    // starts them from it. The event goes out last, so its listeners find the company in its final
    // state.
    ++_prestigeLevelIndex;
    for (const auto& site : _assemblySites) site->SetPrestigeLevel(PrestigeLevel());
    RecalculateManagerBonuses();
    // For the sites that this rank has opened.
    RecalculateBoosterMultiplier();
    if (reset) Reset();
    EventsManager::SendEvent(PrestigeIncreasedGameEvent{.PrestigeLevel = PrestigeLevel(), .Company = this});
}

std::optional<ManagerId> AssemblyCompany::GetGuaranteedCard(int rank) const {
    // The first card belongs to rank 2, so rank 5 reads entry 3, while rank 1 gives -1 and no
    // card.
    const int index = (rank == CurrentRank ? PrestigeLevel() : rank) - 2;
    if (index < 0 || index >= std::ssize(_guaranteedCards)) return {};
    return _guaranteedCards[index];
}

ObjectivesCollection* AssemblyCompany::GameObjectives() const {
    return Settings() ? Settings()->Objectives.Get() : nullptr;
}

std::shared_ptr<ObjectivesRankCollection> AssemblyCompany::GetPrestigeObjectives(int rankIndex) const {
    const ObjectivesCollection* objectives = GameObjectives();
    if (!objectives) return nullptr;
    return IsEvent() ? objectives->GetCumulativeRankObjectives(rankIndex) : objectives->GetRankObjectives(rankIndex);
}

std::shared_ptr<Reward> AssemblyCompany::GetPrestigeRankUpReward(int rankIndex) const {
    return GameObjectives() ? GameObjectives()->GetRankUpReward(rankIndex) : nullptr;
}

void AssemblyCompany::RenewBooster() {
    _booster->RenewBooster();
    RecalculateBoosterMultiplier();
}

bool AssemblyCompany::IsAnySubscriptionActive() const {
    const AssemblyCompanySettings* settings = Settings();
    return settings && settings->StoreItemsSettings && settings->StoreItemsSettings->IsAnySubscriptionActive();
}

void AssemblyCompany::SaveSubscriptionState() const {
    const AssemblyCompanySettings* settings = Settings();
    if (!settings || !settings->StoreItemsSettings) return;
    for (const auto& subscription : settings->StoreItemsSettings->Subscriptions()) {
        // Stops at the first subscription that is not inactive, so at most one state is saved per
        // call.
        if (subscription->State() != SubscriptionState::Inactive) return subscription->SaveSubscriptionPurchaseState();
    }
}

void AssemblyCompany::RecalculateBoosterMultiplier() {
    // An active subscription holds the multiplier at its maximum, whatever the booster's own
    // state. Locked sites are passed over and need another call once they open.
    const int multiplier = IsAnySubscriptionActive() ? _booster->BoosterMaxMultiplier() : _booster->Multiplier();
    for (const auto& site : _assemblySites)
        if (site->Unlocked()) site->SetTotalBooster(static_cast<float>(multiplier));
}

ManagerConfigList AssemblyCompany::GetManagerConfigs(const std::function<bool(const ManagerConfig&)>& predicate) const {
    // The list is a copy but its entries point to the shared configs. Filtering leaves the roster
    // whole, while a change to a config shows wherever it is used.
    ManagerConfigList configs = _allManagerConfigs;
    if (predicate) std::erase_if(configs, [&](const auto& config) { return !predicate(*config); });
    return configs;
}

ManagerConfig* AssemblyCompany::GetConfigById(const ManagerId& id) const {
    const auto found = std::ranges::find(_allManagerConfigs, id, &ManagerConfig::ID);
    return found == _allManagerConfigs.end() ? nullptr : found->get();
}

const ManagerConfigCollection* AssemblyCompany::GetElementManagerConfigById(const AssemblyElementId& id) const {
    // Narrows the id step by step: without a site it means the company, with a site but no element
    // the site, and otherwise one line, train or crane.
    if (!id.IsFactoryScope()) return &_managerConfigCollection;
    const AssemblySite* site = GetAssemblySite(id.factoryIndex);
    if (!site) return nullptr;
    if (!id.IsAssemblyScope()) return &site->GetManagerConfigCollection();
    const AssemblyElement* element = site->GetManagable(id.assemblyType, id.lineIndex);
    return element ? &element->GetManagerConfigCollection() : nullptr;
}

std::vector<AssemblyElementId> AssemblyCompany::GetAllManageableIds() const {
    // The order is the company, then for each site the site itself, its lines, its crane and its
    // train. A site with three lines adds six ids.
    std::vector ids{ManageableId()};
    for (const auto& site : _assemblySites) {
        const int index = site->ManageableID().factoryIndex;
        ids.push_back(site->ManageableID());
        for (const AssemblyLine* line : site->SortedAssemblyLines()) ids.push_back(line->ManageableID());
        ids.push_back(AssemblyElementId::OfCrane(_name, index));
        ids.push_back(AssemblyElementId::OfTrain(_name, index));
    }
    return ids;
}

void AssemblyCompany::RecalculateManagerBonuses() {
    const ManagerCalculator& calculator = AssemblyCompanySettings::Of(_name).GetManagerCalculator();
    // Works from the top down: the company's own bonuses must be ready before the sites combine
    // them with theirs.
    _companyBonuses = _managerConfigCollection.CombineBonuses(ManagerBonuses::None());
    for (const auto& site : _assemblySites)
        if (site->Unlocked()) site->RecalculateManagerBonuses(_companyBonuses, calculator);
}

void AssemblyCompany::LoadRemoteConfig(const RemoteConfigDto& dto) {
    // A part that the config lacks is reported, and the values it would have replaced stay.
    if (dto.StartingCash) {
        _defaultSoftCurrency.assign(dto.StartingCash->begin(), dto.StartingCash->end());
    } else {
        ReportMissing("StartingCash");
    }
    if (!dto.GuaranteedCards) return ReportMissing("GuaranteedCards");
    _guaranteedCards.clear();
    for (const GuaranteedCardDto& card : *dto.GuaranteedCards) {
        _guaranteedCards.push_back(
            {AssemblyElementId::OfLine(_name, std::max(card.FactoryIndex, 1) - 1, std::max(card.LineIndex, 1) - 1),
             ManagerBonusType::ProductionBoost});
    }
    ApplyLineRanks(dto);
}

// Sites differ in length, so a row may well name a line that some of them lack.
void AssemblyCompany::ApplyLineRanks(const RemoteConfigDto& dto) {
    if (!dto.LineUnlockRank) return ReportMissing("LineUnlockingOrder");
    for (const LineUnlockDto& row : *dto.LineUnlockRank) {
        if (row.LineNumber < 1) continue;
        // Stops at the shorter of the two lists: three ranks for five sites set the first three
        // sites and leave the other two alone.
        for (std::size_t site = 0; site < std::min(row.UnlockRank.size(), _assemblySites.size()); ++site)
            if (AssemblyLine* line = _assemblySites[site]->GetAssemblyLine(row.LineNumber - 1))
                line->UnlockPrestige = row.UnlockRank[site];
    }
}

void AssemblyCompany::ReassignIds() {
    _managerConfigCollection.ReassignId(AssemblyElementId::OfCompany(_name));
    // A site's index is its position in the list, so reordering the list changes the ids of the
    // sites and calls for this method again.
    for (int index = 0; index < std::ssize(_assemblySites); ++index)
        _assemblySites[index]->ReassignId(ManageableId(), index);
}

void AssemblyCompany::CopyBaseData(AssemblyCompany& target) const {
    // Has to be tested before the reset below, which would empty the source along with the target.
    if (&target == this) throw std::invalid_argument("A company is loaded from its template, not from itself");
    // The booster, the save stamps and other members that are not described are not part of the
    // copy. Without the reset they would carry over from the company that was there before.
    target.HardReset();
    DeepCopyInto(target, *this);
    target.ReassignIds();
}

void AssemblyCompany::PopulateManagers() {
    const CompanyManagerConfig& roster = AssemblyCompanySettings::Of(_name).GetCompanyManagerConfig();
    _allManagerConfigs.clear();
    // Looks the managers up by the id of the collection, so the ids must be assigned before this
    // runs.
    const auto staff = [&](ManagerConfigCollection& collection) {
        const ManagerConfigList& configs = roster.GetConfigsForId(collection.ManagableID());
        collection.ManagerConfigs = ManagerConfigListExtensions::ClearLevels(configs);
        _allManagerConfigs.insert(_allManagerConfigs.end(), configs.begin(), configs.end());
    };
    staff(_managerConfigCollection);
    for (const auto& site : _assemblySites) {
        staff(site->GetManagerConfigCollection());
        for (AssemblyElement* element : site->GetElements()) staff(element->GetManagerConfigCollection());
        // Bonus trains take over the collection of the site's own train instead of being staffed,
        // so nothing is added to the roster on their account.
        for (const auto& train : site->GetBonusAssemblyTrains())
            train->GetManagerConfigCollection() = site->GetAssemblyTrain().GetManagerConfigCollection();
    }
}

void AssemblyCompany::SetDefaultData() {
    ResearchPoints.SetValue(_defaultResearchPoints);
    SoftCurrency.SetValue(GetDefaultSoftCurrency());
    Trophies.SetValue(0);
}

void AssemblyCompany::PopulateAllData(int rank) {
    for (const auto& site : _assemblySites) {
        site->SetPrestigeLevel(rank);
        site->PopulateAllData(_mainAxis);
    }
}

PrefsKeysEnum AssemblyCompany::SaveKey() const {
    // Events share one key, whichever event it is.
    return IsEvent() ? PrefsKeysEnum::CompanyEvent : PrefsKeysEnum::CompanyMain;
}

bool AssemblyCompany::LoadData(PrefsKeysEnum key) {
    BridgeLog::Log("Load assembly site: " + Enum::Name(key), LogMessageType::EDITOR);
    const double start = Time::RealTime();
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    // Having no save is no failure: the company keeps the state it has, and the method returns
    // true.
    if (std::string text; saves->LoadString(key, text)) {
        // What the text does not mention stays as it is.
        CompanySaveDocument document = CompanySaveDocument::Capture(*this);
        try {
            // Conversion and reading fill only the document. If either throws, the company is
            // still as it was before the call.
            document.Read(GameSettings::GetSetting<SaveSettings>()->saveConverter.Convert(text));
        } catch (const std::exception& error) {
            saves->SetAsideUnreadable(key, error);
            return false;
        }
        document.ApplyTo(*this);
    }
    // SaveData measures from here how long this launch has run when the clock is behind the last
    // save.
    _stampedAt = Time::RealTime();
    BridgeLog::Log(fmt::format("AssemblyCompany LoadData time: {:.0f}", (Time::RealTime() - start) * 1000),
                   LogMessageType::FILELOADING);
    return true;
}

Task<> AssemblyCompany::SaveData() {
    const DateTime now = Now();
    // HardReset sets the minimum value, which marks a company that has not been saved yet.
    // HardReset also sets the last save time, so without this flag a new company could pass for
    // one behind its last save.
    const bool first = _saveStartTime == DateTime::MinValue();
    // A save's time never goes back. A launch on a clock behind the last save's (a service's hours behind, or a
    // device's set back) was paid no time away, and keeps the later time: saved with its own, the next launch on the
    // right clock would pay that difference as time away. The later time moves on by as long as this launch has run
    // since it loaded the club or last saved it, by the device's running time, which no setting of either clock
    // moves: that time was played, or paid as the app came back, and the next launch must not pay it again. No move
    // of this launch's clock touches the stamp.
    const bool behind = !first && now < _lastSaveTime;
    const double ranUntil = Time::RealTime();
    // With a last save at 12:00, a clock showing 09:00 and 600 seconds run since loading, the new
    // stamp is 12:10.
    if (!behind)
        _lastSaveTime = now;
    else if (_stampedAt && ranUntil > *_stampedAt)
        _lastSaveTime += TimeSpan::FromSeconds(ranUntil - *_stampedAt);
    // Renewed at each save, so that the next one adds the time since this save and does not count
    // the same minutes twice.
    _stampedAt = ranUntil;
    if (first) _saveStartTime = _lastSaveTime;
    _savedOn = ThisDevicesMark();
    _nextSaveBy = _playsOnFor ? std::optional(_lastSaveTime + *_playsOnFor) : std::nullopt;
    if (!behind) FollowTheClock(first);
    // The snapshot is taken after the stamps are set and before this call returns, so later
    // changes to the company do not slip into the write being awaited.
    return StoredDocument::Save(SaveKey(), PrefsTypeEnum::ProductionSite, CompanySaveDocument::Capture(*this));
}

std::string AssemblyCompany::ThisDevicesMark() {
    // The result must be the same on each launch, or the device would take its own saves for
    // another's. Changing the prefix or the length would have that effect on existing saves.
    return Hash::Sha256("save:" + Device::UniqueIdentifier()).substr(0, 16);
}

// A save without a mark counts as this device's own.
bool AssemblyCompany::SavedOnAnotherDevice() const { return !_savedOn.empty() && _savedOn != ThisDevicesMark(); }

bool AssemblyCompany::MayStillBePlayedElsewhere(DateTime now) const {
    // Without a promised next save the answer is no, and it also turns to no at the very moment of
    // the deadline.
    return SavedOnAnotherDevice() && _nextSaveBy && now < *_nextSaveBy;
}

std::vector<OwedTimeAway> AssemblyCompany::TakeOwedTimeAtUpload(DateTime now) {
    std::vector<OwedTimeAway> due;
    // Splits the debts in three: those already settled or waiting on this device stay, those not
    // yet due are marked shut and stay, and the rest are handed out. A moved entry is left hollow,
    // so each move must go with returning true, which erases it.
    std::erase_if(_owedTimeAway, [&](OwedTimeAway& owed) {
        if (owed.away || owed.waitsOn == ThisDevicesMark()) return false;
        if (now < owed.dueBy) {
            owed.shut = true;
            return false;
        }
        due.push_back(std::move(owed));
        return true;
    });
    return due;
}

std::vector<OwedTimeAway> AssemblyCompany::TakeOwedTimeAtLoad() {
    std::vector<OwedTimeAway> own;
    // Takes just the debts that TakeOwedTimeAtUpload passes over: settled ones and those waiting
    // on this device. The others stay, and are measured against the last save's time instead of a
    // current one.
    std::erase_if(_owedTimeAway, [&](OwedTimeAway& owed) {
        if (owed.away || owed.waitsOn == ThisDevicesMark()) {
            own.push_back(std::move(owed));
            return true;
        }
        if (_lastSaveTime < owed.dueBy) owed.shut = true;
        return false;
    });
    return own;
}

std::vector<OwedTimeAway> AssemblyCompany::TakeOwedTimeAtKeep() {
    std::vector<OwedTimeAway> owedElsewhere;
    // Hands out the debts that have no time away settled, whichever device they wait on and
    // whether or not they are due.
    std::erase_if(_owedTimeAway, [&](OwedTimeAway& owed) {
        if (owed.away) return false;
        owedElsewhere.push_back(std::move(owed));
        return true;
    });
    return owedElsewhere;
}

void AssemblyCompany::FollowTheClock(bool firstSave) {
    const Ref<TimeSystem> clock = Systems::Get<TimeSystem>();
    if (!clock->OnTheDevicesClock()) return;
    const PrefsKeysEnum key = SaveKey();
    auto& firsts = Engine::Get<FirstSavesOnTheDevicesClock>();
    // Remembers a first save made during this launch. For a company first saved earlier there is
    // no entry, and its start time is left alone when the clock moves.
    if (firstSave) firsts[key] = _saveStartTime;
    const auto found = firsts.find(key);
    const std::optional<DateTime> first = found != firsts.end() ? std::optional(found->second) : std::nullopt;
    // The callback may run when another company is loaded, so it captures values instead of `this`
    // and fetches the loaded company anew.
    clock->MoveWithTheClock("club:" + Enum::Name(key), [key, last = _lastSaveTime, first](TimeSpan moved) {
        // The club in play keeps its stamps in memory as well, until its next save (which the move asks for).
        AssemblyCompany& loaded = GameSettings::GetSetting<AssemblyCompanyConfigs>()->LoadedCompany();
        // Both must match: the key alone would also fit a later save, whose stamp this move does
        // not cover.
        if (loaded.SaveKey() == key && loaded._lastSaveTime == last) {
            loaded._lastSaveTime += moved;
            if (loaded._nextSaveBy) *loaded._nextSaveBy += moved;
            if (first && loaded._saveStartTime == *first) loaded._saveStartTime += moved;
        }
        MoveStoredStamps(key, last, first, moved).Forget();
    });
}

void AssemblyCompany::Reset() {
    // Research points and trophies are not touched here, unlike in HardReset.
    SoftCurrency.SetValue(GetDefaultSoftCurrency());
    for (const auto& site : _assemblySites) site->Reset(PrestigeLevel());
}

void AssemblyCompany::HardReset() {
    _assemblySites.clear();
    // Must be set before SetDefaultData, because the starting cash depends on the rank.
    _prestigeLevelIndex = 0;
    _booster = std::make_unique<Booster>();
    _playerCollectibles = std::make_unique<ManagersCollection>();
    _managerConfigCollection = {};
    _allManagerConfigs.clear();
    _companyBonuses = ManagerBonuses::None();
    _saveStartTime = DateTime::MinValue();
    _lastSaveTime = Now();
    _savedOn.clear();
    _nextSaveBy.reset();
    _owedTimeAway.clear();
    _uncollected.reset();
    _version = GameSettings::GetSetting<SaveSettings>()->saveConverter.CurrentVersion();
    SetDefaultData();
}

void AssemblyCompany::Dispose() {
    for (const auto& site : _assemblySites) site->Dispose();
}

void AssemblyCompany::SetTestMaxLevel() {
    for (const auto& site : _assemblySites) {
        for (const auto& island : site->GetAssemblyIslands()) island->SetStatusInstant(LockStatus::Unlocked, true);
        for (AssemblyLine* line : site->SortedAssemblyLines()) {
            line->StartUnlockProcess();
            for (const auto& config : line->GetManagerConfigCollection().ManagerConfigs) ++config->Level;
        }
        for (AssemblyElement* element : site->GetElements()) {
            // The target is cut to what the element allows: with a maximum of 1500, a line goes to
            // 1000 and another element to 1500.
            const int level = element->GetAssemblyType() == AssemblyType::Line ? 1000 : 2000;
            element->SetLevel(std::min(level, element->UpgradeCalculator().MaxLevel()), 1);
        }
    }
    // Comes after the loops, because the bonuses depend on the manager levels raised there.
    RecalculateManagerBonuses();
}

void AssemblyCompany::SetManagerLevel_one() {
    const ManagerCalculator& calculator = AssemblyCompanySettings::Of(_name).GetManagerCalculator();
    // The lowest level depends on the rarity, so managers may end up at different levels.
    SetElementManagerLevels([&](const ManagerConfig& config) { return calculator.GetMinimumLevel(config.Rarity); });
}

void AssemblyCompany::ClearManagers() {
    SetElementManagerLevels([](const ManagerConfig&) { return 0; });
}

void AssemblyCompany::SetElementManagerLevels(const std::function<int(const ManagerConfig&)>& levelOf) {
    // Managers of the company or of a whole site are skipped and keep their levels. The bonuses
    // are worked out once, after the loop.
    for (const auto& config : _allManagerConfigs)
        if (config->AssemblyId().IsAssemblyScope()) config->Level = levelOf(*config);
    RecalculateManagerBonuses();
}

void AssemblyCompany::SetAllLevels(int level, float multiplier) {
    // Reaches the elements of locked sites too.
    for (const auto& site : _assemblySites)
        for (AssemblyElement* element : site->GetElements()) element->SetLevel(level, multiplier);
}
