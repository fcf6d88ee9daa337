/*
 * Writes each change into three dictionaries, one per scope, and then calls the followers of that
 * statistic. LoadData fills the dictionaries from the save, taking over documents in the first
 * format before it reads the current ones. SaveData turns copies into JSON on a worker and stores
 * the texts unless a later save got there first. Both choose their save keys by _isEventCompany,
 * which LoadData sets, so a company has to be loaded before its counts are saved.
 */
#include "economy/stats/PlayerStats.h"

#include <array>

#include "economy/company/AssemblyCompany.h"
#include "engine/core/async/Worker.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "save/SaveSystem.h"

DESCRIBE(PlayerStats) { type.Base<ASetting>(); }

namespace {

struct StatsKeys {
    PrefsKeysEnum total;
    PrefsKeysEnum prestige;
    // The first save format, which is only read.
    PrefsKeysEnum oldTotal;
    PrefsKeysEnum oldPrestige;
};

// The values follow the member order of StatsKeys. The all-companies document has a single key for
// both kinds of company, so it is not among them.
StatsKeys KeysOf(bool isEvent) {
    using enum PrefsKeysEnum;
    if (isEvent) return {EventStatsTotalV2, EventStatsPrestigeV2, EventStatsTotal, EventStatsPrestige};
    return {MainStatsTotalV2, MainStatsPrestigeV2, MainStatsTotal, MainStatsPrestige};
}

// Leaves the scope as it was when nothing is stored or the text cannot be read: Parse builds a
// complete dictionary before the assignment happens.
void LoadScope(PrefsKeysEnum key, PlayerStatsDictionary& scope) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    std::string text;
    if (!save->LoadString(key, text)) return;
    try {
        scope = PlayerStatsDictionary::Parse(text);
    } catch (const std::exception& error) {
        save->SetAsideUnreadable(key, error);
    }
}

}  // namespace

// The type of `value` picks the dictionary overload, and so the store that the count lands in.
template <class T>
void PlayerStats::Count(T value, bool addValue, PlayerStatChangedEventData change) {
    for (PlayerStatsDictionary* scope :
         {&_totalCollectedStats, &_prestigeCollectedStats, &_allCompaniesCollectedStats}) {
        if (addValue) {
            scope->AddOrUpdate(change.ValueType, change.InternalKey, value);
        } else {
            scope->Update(change.ValueType, change.InternalKey, value);
        }
    }
    using enum CollectedContainerType;
    // Starts only after all three scopes are written, so a handler that reads the counts finds the
    // new ones in every scope.
    for (const CollectedContainerType scope : {Total, Prestige, AllCompanies}) {
        const auto followers = _followers.find({change.ValueType, scope});
        if (followers == _followers.end()) continue;
        // One event object serves all three calls; only its scope changes, and the amount stays
        // the one given.
        change.ContainerType = scope;
        followers->second(change);
    }
}

void PlayerStats::UpdateValue(CollectedValueType key, int value, bool addValue, std::string_view internalKey) {
    Count(value, addValue, {.ValueType = key, .IntValue = value, .InternalKey = internalKey});
}

// IntValue keeps its default of -1 here, which is what IsBigValue looks for.
void PlayerStats::UpdateValue(CollectedValueType key, BigValue value, bool addValue, std::string_view internalKey) {
    Count(value, addValue, {.ValueType = key, .BigAmount = value, .InternalKey = internalKey});
}

const PlayerStatsDictionary& PlayerStats::Scope(CollectedContainerType scope) const {
    switch (scope) {
        case CollectedContainerType::Prestige: return _prestigeCollectedStats;
        case CollectedContainerType::Total: return _totalCollectedStats;
        case CollectedContainerType::AllCompanies: return _allCompaniesCollectedStats;
    }
    // Reached for a number outside the enum, whose counts then all read as 0. It is static because
    // a reference to it is returned.
    static const PlayerStatsDictionary empty;
    return empty;
}

int PlayerStats::GetIntValue(CollectedValueType key, CollectedContainerType scope, std::string_view internalKey) const {
    return Scope(scope).TryGetIntValue(key, internalKey);
}

BigValue PlayerStats::GetBigValue(CollectedValueType key, CollectedContainerType scope,
                                  std::string_view internalKey) const {
    return Scope(scope).TryGetBigValue(key, internalKey);
}

float PlayerStats::GetFloatValue(CollectedValueType key, CollectedContainerType scope,
                                 std::string_view internalKey) const {
    return Scope(scope).TryGetFloatValue(key, internalKey);
}

// The exchange stores the new name and returns the previous one, so a single expression both tests
// and remembers. Loading the same company again skips the clearing. The all-companies counts are
// kept either way, as they span companies.
void PlayerStats::LoadData(const AssemblyCompany& company) {
    // A company with nothing stored must not inherit the counts of the one played before it.
    if (std::exchange(_companyName, company.Name()) != company.Name()) {
        _prestigeCollectedStats.Clear();
        _totalCollectedStats.Clear();
    }
    // Has to be set before the transfer, which picks its keys by it.
    _isEventCompany = company.IsEvent();
    // Comes before the current documents are read, so that where both formats are stored, the
    // current one replaces what was taken from the old.
    TransferOldFormat();
    const StatsKeys keys = KeysOf(_isEventCompany);
    LoadScope(keys.prestige, _prestigeCollectedStats);
    LoadScope(keys.total, _totalCollectedStats);
    LoadScope(PrefsKeysEnum::AllCompaniesStats, _allCompaniesCollectedStats);
}

// Works on copies, because reading an old document may throw after it has already overwritten some
// counts. Both copies are taken over together, or neither is.
void PlayerStats::TransferOldFormat() {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    const StatsKeys keys = KeysOf(_isEventCompany);
    PlayerStatsDictionary prestige = _prestigeCollectedStats;
    PlayerStatsDictionary total = _totalCollectedStats;
    std::string prestigeText;
    std::string totalText;
    try {
        if (save->LoadString(keys.oldPrestige, prestigeText)) prestige.TransferStatsFromOldDataSystem(prestigeText);
        if (save->LoadString(keys.oldTotal, totalText)) total.TransferStatsFromOldDataSystem(totalText);
    } catch (const std::exception&) {
        return;  // Both documents stay where they are.
    }
    _prestigeCollectedStats = std::move(prestige);
    _totalCollectedStats = std::move(total);
    // The old documents go only once both have been read, so a failure in one leaves the other in
    // place as well.
    if (!totalText.empty()) save->ClearKey(keys.oldTotal);
    if (!prestigeText.empty()) save->ClearKey(keys.oldPrestige);
}

// The keys are chosen before the wait, so loading another company meanwhile does not send these
// texts to that company's documents.
Task<> PlayerStats::SaveData() {
    const StatsKeys keys = KeysOf(_isEventCompany);
    const int snapshot = ++_lastSnapshot;
    // The lambda owns copies of the dictionaries, so counting can go on while the worker writes
    // them out.
    Task<std::array<std::string, 3>> writing = RunOnWorker(
        [total = _totalCollectedStats, prestige = _prestigeCollectedStats, all = _allCompaniesCollectedStats] {
            return std::array{total.ToJson(), prestige.ToJson(), all.ToJson()};
        });
    std::array<std::string, 3> texts;
    try {
        texts = co_await writing;
    } catch (const std::exception& error) {
        // A failed save does not touch _storedSnapshot, so an earlier one that is still running
        // may yet be stored.
        BridgeLog::LogWarning(error.what(), LogMessageType::GAME_FLOW);
        co_return;
    }

    // Workers finish in any order, and older counts must not replace newer ones.
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    // If saves 4 and 5 overlap and 5 finishes first, _storedSnapshot is 5 and save 4 stops here.
    // The save system is fetched after the wait and may be gone by then.
    if (snapshot < _storedSnapshot || !save) co_return;
    _storedSnapshot = snapshot;
    save->SaveString(keys.total, PrefsTypeEnum::Stats, texts[0]);
    save->SaveString(keys.prestige, PrefsTypeEnum::Stats, texts[1]);
    save->SaveString(PrefsKeysEnum::AllCompaniesStats, PrefsTypeEnum::Stats, texts[2]);
}

// Empties one scope, but the save it returns writes all three.
Task<> PlayerStats::ClearPrestigeData() {
    _prestigeCollectedStats.Clear();
    return SaveData();
}

// Does not wait for the save. The stored documents are replaced by empty dictionaries, not
// removed.
void PlayerStats::HardReset() {
    SoftReset();
    SaveData().Forget();
}

// Followers are not told, and the stored documents remain, so a later LoadData brings their counts
// back.
void PlayerStats::SoftReset() {
    _prestigeCollectedStats.Clear();
    _totalCollectedStats.Clear();
    _allCompaniesCollectedStats.Clear();
}

// Goes by the argument and not by the loaded company, so it can clear the other kind's documents.
// The all-companies document is removed in either case.
void PlayerStats::ClearData(bool isEvent) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    const StatsKeys keys = KeysOf(isEvent);
    save->ClearKey(keys.oldTotal);
    save->ClearKey(keys.oldPrestige);
    for (const PrefsKeysEnum key : {keys.total, keys.prestige, PrefsKeysEnum::AllCompaniesStats}) {
        save->SaveString(key, PrefsTypeEnum::Stats, "");  // Empties the cloud's copy too.
        save->ClearKey(key);
    }
}

void PlayerStats::LogStats() const {
    BridgeLog::Log("Total all companies stats");
    _allCompaniesCollectedStats.LogStats();
    BridgeLog::Log("Total stats");
    _totalCollectedStats.LogStats();
    BridgeLog::Log("Prestige stats");
    _prestigeCollectedStats.LogStats();
}
