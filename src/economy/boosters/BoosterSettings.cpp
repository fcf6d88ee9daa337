/*
 * Chooses the tiers that a booster climbs, keeps one shared Booster per line key, and turns those
 * boosters into a save document and back. LoadRemoteConfig replaces just the tier and product
 * lists that the balance brings; the others stay as they were. GetLineBooster, ResetAllBoosters,
 * SaveData and LoadData work on the same `_lineBoosters` list, so a booster handed out earlier is
 * the very one that is saved or ended, until the list is cleared. The Stored types give the
 * document its nesting, and stand between it and Booster::State.
 */
#include "economy/boosters/BoosterSettings.h"

#include <algorithm>

#include "config/RemoteConfigDto.h"
#include "config/variants/BoosterVersionSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "save/StoredDocument.h"

namespace {

struct StoredSeconds {
    REFLECTED_RECORD(StoredSeconds);

    float value = 0;
};
DESCRIBE(StoredSeconds) { type.Field("value", &StoredSeconds::value); }

// As Booster::State, but this document wraps the seconds in an object.
struct StoredBooster {
    REFLECTED_RECORD(StoredBooster);

    StoredSeconds remaining;
    // Booster::State starts as GlobalBooster instead; the entries here come from the list of line
    // boosters.
    Booster::BoosterType kind = Booster::BoosterType::LineBooster;
    int multiplier = 1;
    bool permanent = false;
};
DESCRIBE(StoredBooster) {
    type.Field("remaining", &StoredBooster::remaining)
        .Field("boostertype", &StoredBooster::kind)
        .Field("multiplier", &StoredBooster::multiplier)
        .Field("permanent", &StoredBooster::permanent);
}

struct StoredEntry {
    REFLECTED_RECORD(StoredEntry);

    std::string key;
    StoredBooster booster;
};
DESCRIBE(StoredEntry) { type.Field("key", &StoredEntry::key).Field("booster", &StoredEntry::booster); }

struct LineBoostersDict {
    REFLECTED_RECORD(LineBoostersDict);

    std::vector<StoredEntry> entries;
};
DESCRIBE(LineBoostersDict) { type.Field("entries", &LineBoostersDict::entries); }

// By the described names, the seconds of a booster lie at lineboosters, entries, booster,
// remaining, value.
struct LineBoostersDocument {
    REFLECTED_RECORD(LineBoostersDocument);

    LineBoostersDict boosters;
};
DESCRIBE(LineBoostersDocument) { type.Field("lineboosters", &LineBoostersDocument::boosters); }

// An absent list keeps the table as it was, while a present but empty one empties it. A DisplayAd
// of exactly 1 turns the ad on; 0 or 2 leaves it off.
void LoadTiers(BoosterLevelsData& table, const std::optional<std::vector<BoosterTierDto>>& tiers) {
    if (!tiers) return;
    table.levels.clear();
    for (const BoosterTierDto& tier : *tiers)
        table.levels.push_back({tier.AddTime, tier.DisplayAd == 1, tier.Multiplier});
}

}  // namespace

DESCRIBE(LineInAppsDataEntry) {
    type.Field("inAppId", &LineInAppsDataEntry::inAppId).Field("lines", &LineInAppsDataEntry::lines);
}

DESCRIBE(BoosterSettings) {
    type.Base<ASetting>()
        .Field("defaultGlobalMode", &BoosterSettings::defaultGlobalMode)
        .Field("defaultLineMode", &BoosterSettings::defaultLineMode)
        .Field("forceNewAdBoostPopup", &BoosterSettings::forceNewAdBoostPopup)
        .Field("oldAdBoostPrefabName", &BoosterSettings::oldAdBoostPrefabName)
        .Field("newAdBoostPrefabName", &BoosterSettings::newAdBoostPrefabName)
        .Field("FirstGlobalBoostTierFreeInTutorial", &BoosterSettings::FirstGlobalBoostTierFreeInTutorial)
        .Field("forceRemoteGlobalConfigData", &BoosterSettings::forceRemoteGlobalConfigData)
        .Field("defaultGlobalConfigData", &BoosterSettings::defaultGlobalConfigData)
        .Field("lineInApps", &BoosterSettings::lineInApps)
        .Field("returnAnyInApp", &BoosterSettings::returnAnyInApp)
        .Field("lineConfigData", &BoosterSettings::lineConfigData)
        .Field("globalConfigData", &BoosterSettings::globalConfigData)
        .Field("lineInAppsData", &BoosterSettings::lineInAppsData);
}

const BoosterLevelsData& BoosterSettings::GetConfig(Booster::BoosterType type) const {
    if (type != Booster::BoosterType::GlobalBooster) return lineConfigData;
    // The flag is tested first, so the version system is asked only when the flag is unset, and
    // not at all for a line's booster.
    const bool fromBalance =
        forceRemoteGlobalConfigData || Systems::Get<BoosterVersionSystem>()->CurrentMode() == BoosterVersion::New;
    return fromBalance ? globalConfigData : defaultGlobalConfigData;
}

void BoosterSettings::LoadRemoteConfig(const std::string&, const RemoteConfigDto& remoteConfig) {
    const std::optional<BoosterConfigDto>& config = remoteConfig.BoosterConfig;
    if (!config) return BridgeLog::LogError("Missing Booster Config in remote config dto", LogMessageType::FILELOADING);
    LoadTiers(lineConfigData, config->LineBoosterData);
    LoadTiers(globalConfigData, config->GlobalBoosterData);
    if (!config->LineInAppsData) return;
    lineInAppsData.clear();
    for (const LineInAppDto& product : *config->LineInAppsData)
        lineInAppsData.push_back({product.InAppId, product.Lines});
}

std::shared_ptr<Booster> BoosterSettings::GetLineBooster(std::string_view key) {
    const auto found = std::ranges::find(_lineBoosters, key, &LineBoostersDictEntry::key);
    if (found != _lineBoosters.end()) return found->booster;
    // AddLineBooster appends, so the new booster is the last entry and back() finds it without a
    // second search.
    AddLineBooster(std::string(key), std::make_shared<Booster>(Booster::BoosterType::LineBooster));
    return _lineBoosters.back().booster;
}

// Does not look for the key first: of two entries with one key, GetLineBooster returns the
// earlier.
void BoosterSettings::AddLineBooster(std::string key, std::shared_ptr<Booster> booster) {
    _lineBoosters.push_back({std::move(key), std::move(booster)});
}

std::optional<std::string> BoosterSettings::GetInApp(std::string_view lineId) const {
    const auto listed = std::ranges::find_if(
        lineInAppsData, [&](const LineInAppsDataEntry& entry) { return std::ranges::count(entry.lines, lineId) > 0; });
    // Being listed for the line is not enough: `lineInApps` must hold the product too. If the line
    // is listed under p2 and `lineInApps` is {p1}, p2 is passed over; the answer is p1 with
    // `returnAnyInApp`, else nothing.
    if (listed != lineInAppsData.end() && std::ranges::count(lineInApps, listed->inAppId) > 0) return listed->inAppId;
    if (returnAnyInApp && !lineInApps.empty()) return lineInApps.front();
    return {};
}

void BoosterSettings::ResetAllBoosters() {
    // A copy, because listeners may ask for boosters that are not listed yet.
    for (const auto& [key, booster] : std::vector(_lineBoosters)) {
        // EffectiveMultiplier answers with the top tier as long as the permanent flag is set,
        // whatever the current multiplier, so the flag has to go as well as the time.
        booster->SetPermanentState(false);
        booster->ExpireBooster();
    }
}

const std::string& BoosterSettings::GetAdBoostWindowPrefabName(BoosterVersion version) const {
    return forceNewAdBoostPopup || version == BoosterVersion::New ? newAdBoostPrefabName : oldAdBoostPrefabName;
}

Task<> BoosterSettings::SaveData() {
    LineBoostersDocument document;
    for (const auto& [key, booster] : _lineBoosters) {
        const Booster::State state = booster->GetState();
        // Filled by position: the order must follow the fields of StoredBooster, and the inner
        // braces make the StoredSeconds.
        document.boosters.entries.push_back({key, {{state.remaining}, state.type, state.multiplier, state.permanent}});
    }
    return StoredDocument::Save(PrefsKeysEnum::LineBoostersData, PrefsTypeEnum::Inventory, std::move(document));
}

void BoosterSettings::LoadData() {
    const auto document = StoredDocument::Load<LineBoostersDocument>(PrefsKeysEnum::LineBoostersData);
    if (!document) return;
    // Cleared only once a document is there, so without one the boosters in memory stay. The
    // restored ones are new objects: a pointer taken before this call refers to a booster that is
    // no longer in the list.
    HardReset();
    for (const auto& [key, stored] : document->boosters.entries)
        GetLineBooster(key)->Restore({stored.remaining.value, stored.kind, stored.multiplier, stored.permanent});
}
