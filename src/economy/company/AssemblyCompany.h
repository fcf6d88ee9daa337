#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/elements/IUpdate.h"
#include "economy/inventory/CurrencyEvents.h"
#include "economy/managers/ManagerBonuses.h"
#include "economy/managers/ManagerConfigCollection.h"
#include "engine/core/DateTime.h"
#include "engine/core/async/Task.h"
#include "framework/values/GameAxisVector.h"
#include "framework/values/ReactiveBigValue.h"

class AssemblyCompanySettings;
class AssemblySite;
class Booster;
class ManagersCollection;
class ObjectivesCollection;
class ObjectivesRankCollection;
class Reward;
struct CompanySaveDocument;
struct RemoteConfigDto;
enum class PrefsKeysEnum;

// Time away that a club owes the player and has not paid yet: from another device's save, which that device may have
// gone on playing, to the load of that save here. If that device played on, its own later save carries what the time
// earned; if it was closed instead (killed, or its battery gone), nobody else pays for that time.
struct OwedTimeAway {
    TimeSpan span;
    // Worked out as the load would have paid it, on the club as that device left it.
    BigValue cash;
    // By when that device, playing on, would have saved again and sent that save up.
    DateTime dueBy;
    // The mark of the device whose save was taken (see AssemblyCompany::ThisDevicesMark).
    std::string waitsOn;
    // A save of the club reached the cloud before that device was due: it has not read that save, so the cloud
    // refuses what it sends from then on, and its silence shows nothing of whether it played the time. Either way the
    // club in hand never played it: it is paid here once that device is overdue, as it would be had that device been
    // closed. Had it played on, its own side holds what it played, and the conflict that its refused save meets keeps
    // one side of the two, never both.
    bool shut = false;
    // Time away that nobody played, whose welcome back was still to be collected when the save was made: the load of
    // that save pays it, on whichever device. So is time owed for another device that a keep of this side paid: its
    // welcome back too waits to be collected.
    bool away = false;
    // A welcome back to be collected that says that the club went unplayed, not that the player was away: wherever
    // the save is loaded, the player may have been playing that time on a side since let go of.
    bool unplayed = false;
};

// The main game or a timed event: its sites, currencies, rank, booster and manager cards.
// Each exists as a template, which is content; loading copies that into the one live company and lays the save over it.
class AssemblyCompany : public Object, public IUpdate {
    REFLECTED(AssemblyCompany);

    static constexpr int CurrentRank = -1;
    // The rank of the company being played.
    static int GetCurrentRank();
    // The last rank index that was read from a company that is no event.
    static int MainCompanyPrestigeLevelIndex();

    AssemblyCompany();
    ~AssemblyCompany() override;

    // Its identity: "MainComp". The live company bears its template's name.
    const std::string& Name() const { return _name; }
    std::string ToString() const override { return _name; }
    const std::string& CompanyNameLoca() const { return _companyNameLoca; }
    std::string TranslatedCompanyName() const;
    // Null when there are none.
    AssemblyCompanySettings* Settings() const;
    bool IsEvent() const;
    MoveAxis MainAxis() const { return _mainAxis; }
    // Where its first site stands in the world.
    Vector3 WorldOrigin() const { return _worldOrigin; }

    const std::vector<std::unique_ptr<AssemblySite>>& AssemblySites() const { return _assemblySites; }
    // Null, or an exception, when there is no such site.
    AssemblySite* GetAssemblySite(int index, bool throwIfMissing = false) const;
    std::vector<bool> GetFactoriesUnlock() const;
    void UpdateTick(float timeDelta) override;
    BigValue GetIncomePerSecond() const;

    // Gains below zero are ignored. Spending checks nothing: the caller does.
    void GainSoftCurrency(BigValue amount);
    void SpendSoftCurrency(BigValue amount);
    void GainResearchPoints(int amount, GainType gainType);
    void SpendResearchPoints(int amount, const std::string& itemId, ItemCategory category);
    void GainTrophies(int amount);
    void ResetSoftCurrencyIfNegative();
    BigValue GetDefaultSoftCurrency(int rank = CurrentRank) const;

    // The rank that the player sees, from 1; and its index, from 0.
    int PrestigeLevel() const { return PrestigeLevelIndex() + 1; }
    int PrestigeLevelIndex() const;
    void SetPrestigeLevelIndex(int index) { _prestigeLevelIndex = index; }
    bool CanIncreasePrestige() const { return true; }
    // The model's share of AssemblySiteSystem::IncreasePrestige. Research, trophies and cards survive a reset.
    void IncreasePrestige(bool reset);
    // The card that the chest for reaching that rank is sure to hold.
    std::optional<ManagerId> GetGuaranteedCard(int rank = CurrentRank) const;

    // Each is null when there is none. An event's rank also holds the objectives of the ranks before it.
    ObjectivesCollection* GameObjectives() const;
    std::shared_ptr<ObjectivesRankCollection> GetPrestigeObjectives(int rankIndex) const;
    std::shared_ptr<Reward> GetPrestigeRankUpReward(int rankIndex) const;

    Booster& GetBooster() const { return *_booster; }
    void RenewBooster();
    void RecalculateBoosterMultiplier();
    // A subscription holds the booster at its top.
    bool IsAnySubscriptionActive() const;
    void SaveSubscriptionState() const;

    ManagersCollection& PlayerCollectibles() const { return *_playerCollectibles; }
    const AssemblyElementId& ManageableId() const { return _managerConfigCollection.ManagableID(); }
    ManagerConfigCollection& GetManagerConfigCollection() { return _managerConfigCollection; }
    const ManagerConfigCollection& GetManagerConfigCollection() const { return _managerConfigCollection; }
    // The company's own, then for each site its own, its train's, its cranes' and its lines'.
    const ManagerConfigList& GetAllManagerConfigs() const { return _allManagerConfigs; }
    ManagerConfigList GetManagerConfigs(const std::function<bool(const ManagerConfig&)>& predicate = {}) const;
    // Null when the company has none such.
    ManagerConfig* GetConfigById(const ManagerId& id) const;
    const ManagerConfigCollection* GetElementManagerConfigById(const AssemblyElementId& id) const;
    bool HasId(const AssemblyElementId& id) const { return GetElementManagerConfigById(id) != nullptr; }
    std::vector<AssemblyElementId> GetAllManageableIds() const;
    // After any manager's level has changed.
    void RecalculateManagerBonuses();
    const ManagerBonuses& CompanyBonuses() const { return _companyBonuses; }

    // On the template: the balance's starting cash, guaranteed cards and line ranks.
    void LoadRemoteConfig(const RemoteConfigDto& dto);
    // Loading, in this order; CopyBaseData is called on the template.
    void CopyBaseData(AssemblyCompany& target) const;
    void PopulateManagers();
    void SetDefaultData();
    // False, with nothing changed and a copy of the text kept, when the stored document cannot be read.
    bool LoadData(PrefsKeysEnum key);
    void PopulateAllData(int rank);

    PrefsKeysEnum SaveKey() const;
    Task<> SaveData();
    DateTime LastSaveTime() const { return _lastSaveTime; }
    DateTime SaveStartTime() const { return _saveStartTime; }
    // What the next save says of the game that makes it: none for a save as play stops (the game pauses, quits or
    // leaves the club), else how soon the game, playing on, will have saved again and sent that save up.
    void PlaysOnFor(std::optional<TimeSpan> nextSaveWithin) { _playsOnFor = nextSaveWithin; }
    // Whether the loaded save is another device's that was still playing it when it saved, and that would have saved
    // again by `now` had it stopped without a word: the time since its save is that device's, not time away.
    bool MayStillBePlayedElsewhere(DateTime now) const;
    // Whether the save in hand was made by another device (the loaded one, until this device saves).
    bool SavedOnAnotherDevice() const;
    // By when the device that made the save in hand would have saved again: none where it saved as play stopped.
    std::optional<DateTime> NextSaveBy() const { return _nextSaveBy; }
    // What a save of this device says of the device that made it: a mark of the device, not its id, which is as good
    // as a password for the device's account.
    static std::string ThisDevicesMark();
    // Time away owed, as above; it goes with the save. Paid once the cloud has taken this device's save after the
    // other device was due (see OwedTimeAway::shut). Paid at once where the save comes back to the device that it
    // waits on before then, which plays none of it elsewhere. Where the other device's later save is met instead,
    // the player's choice settles it: keeping this side pays it at once (what the other device played of it went
    // with the side let go of), taking the cloud's drops it with this side.
    void OweTimeAway(OwedTimeAway owed) { _owedTimeAway.push_back(std::move(owed)); }
    const std::vector<OwedTimeAway>& OwedTime() const { return _owedTimeAway; }
    const std::string& SavedOn() const { return _savedOn; }
    // The cloud has taken a save of the club at `now`: takes out what is due and may be paid, and shuts what is not
    // due yet.
    std::vector<OwedTimeAway> TakeOwedTimeAtUpload(DateTime now);
    // At a load: takes out what waits on this device and the time away that the save carries uncollected, and shuts
    // what the loaded save carried from before it was due (that save may have gone up then).
    std::vector<OwedTimeAway> TakeOwedTimeAtLoad();
    // This side was kept over another device's save: takes out all that is owed for other devices' time, which the
    // kept side never played, and leaves the welcome back that the save carries uncollected.
    std::vector<OwedTimeAway> TakeOwedTimeAtKeep();
    // The welcome back's time and cash while the player has not collected them: a save made meanwhile carries them,
    // so that the load of that save pays them (see OwedTimeAway::away).
    void HoldUncollected(std::optional<OwedTimeAway> uncollected) { _uncollected = std::move(uncollected); }
    void DropOwedTime() { _owedTimeAway.clear(); }

    // Back to the start of the present rank; and to an empty company.
    void Reset();
    void HardReset();
    void Dispose();

    // For testers.
    void SetTestMaxLevel();
    void SetManagerLevel_one();
    void ClearManagers();
    void SetAllLevels(int level, float multiplier);

    ReactiveBigValue SoftCurrency;
    ReactiveProperty<int> ResearchPoints{0};
    ReactiveProperty<int> Trophies{0};

private:
    friend struct CompanySaveDocument;

    void ReassignIds();
    // While the game's time counts on from the device's date, the stamps of this save are to move with it once the
    // service's time is taken.
    void FollowTheClock(bool firstSave);
    void ApplyLineRanks(const RemoteConfigDto& dto);
    void SetElementManagerLevels(const std::function<int(const ManagerConfig&)>& levelOf);

    std::string _name;
    std::string _companyNameLoca;
    MoveAxis _mainAxis = MoveAxis::Z;
    Vector3 _worldOrigin{};
    // By rank index; the last serves all higher ranks.
    std::vector<BigValue> _defaultSoftCurrency{BigValue()};
    int _defaultResearchPoints = 0;
    // From rank 2 on.
    std::vector<ManagerId> _guaranteedCards;

    std::vector<std::unique_ptr<AssemblySite>> _assemblySites;
    int _prestigeLevelIndex = 0;
    std::unique_ptr<Booster> _booster;
    std::unique_ptr<ManagersCollection> _playerCollectibles;
    ManagerConfigCollection _managerConfigCollection;
    ManagerConfigList _allManagerConfigs;
    ManagerBonuses _companyBonuses;

    DateTime _saveStartTime;
    DateTime _lastSaveTime;
    // The device that made the save in hand (a mark of it, not its id), and by when that device, playing on, would
    // have saved again: none where it saved as play stopped.
    std::string _savedOn;
    std::optional<DateTime> _nextSaveBy;
    std::optional<TimeSpan> _playsOnFor;
    std::vector<OwedTimeAway> _owedTimeAway;
    std::optional<OwedTimeAway> _uncollected;
    // The device's running time (Time::RealTime) when the club was loaded or last saved.
    std::optional<double> _stampedAt;
    int _version = 0;
};

struct PrestigeIncreasedGameEvent : GameEvent {
    // The new rank.
    int PrestigeLevel = 0;
    Ref<AssemblyCompany> Company;
};
