#include "backend/game/DataPointSystem.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <span>

#include "backend/game/CloudContainerValues.h"
#include "backend/game/GameCenterServicesSystem.h"
#include "backend/game/NetworkSystem.h"
#include "backend/game/PlayFabLoginSystem.h"
#include "economy/company/PartialCompanyJson.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "events/SerializableDateTime.h"
#include "events/season/MedalsBasedRewardContainer.h"
#include "events/season/SeasonPassSlotObjectives.h"
#include "flow/GameFlowErrors.h"
#include "flow/GameFlowSystem.h"
#include "flow/loading/StartUpErrors.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectiveData.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "save/CloudTookSaveGameEvent.h"
#include "save/ResolveConflictGameEvent.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "save/SavedJson.h"
#include "sdk/core/Core.h"
#include "sdk/data/DataService.h"
#include "sdk/data/IDataService.h"
#include "sdk/data/conflicts/DataConflict.h"
#include "sdk/data/containers/DataContainer.h"
#include "sdk/datapoints/CachedDataPointDataProvider.h"
#include "sdk/datapoints/DataPointAliasing.h"
#include "sdk/datapoints/DataPointResponse.h"
#include "sdk/datapoints/DataPointService.h"
#include "store/purchases/IStoreFacade.h"
#include "tutorial/TutorialGuide.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/DialogRequests.h"
#include "ui/window/UIWindowContainer.h"
#include "ui/window/WindowCommands.h"
#include "windows/save/SaveConflictWindow.h"
#include "windows/toast/OpenToastCommand.h"

using namespace Helvanta;
using Helvanta::DataPoints::DataPointService;

DESCRIBE(DataPointSystem) { type.Base<GameSystem>(); }

namespace {

void Trace(std::string_view message, LogMessageType type = LogMessageType::GAME_FLOW) { BridgeLog::Log(message, type); }

// The gold of one side: the hard currency of its inventory, 0 when it cannot be read.
int GoldOf(const std::string& inventory) {
    if (inventory.empty()) return 0;
    const nlohmann::json json = nlohmann::json::parse(inventory, nullptr, false);
    if (!json.is_object()) return 0;
    const auto gold = json.find("HardCurrency");
    if (gold == json.end()) return 0;
    // A reactive value is stored as {"value": N}.
    const nlohmann::json& value = gold->is_object() ? gold->value("value", nlohmann::json()) : *gold;
    return value.is_number_integer() ? value.get<int>() : 0;
}

template <class T>
std::shared_ptr<SmartProperty<T>> CloudProperty(Data::IDataService& data, const std::string& key) {
    // A key that holds a value of another type loses it, and reads as the default. The holder of the other type goes
    // once its deletion is saved: until then there is none of this type.
    if (const Data::PropertyValueType* type = data.GetPropertyValueType(key);
        type && type->name != Data::PropertyValueType::Of<T>().name) {
        data.DeleteProperty(key);
        if (data.ContainsPropertyKey(key)) return nullptr;
    }
    return data.GetProperty<T>(key, T{}, DataPointSystem::DATA_POINT_CONTAINER_NAME);
}

// The copy's part of the device's side of a conflict: the container's copy, or the game's own save where the copy holds
// none yet (the game was ended before its first upload batch wrote the copy), so that the player's progress on this
// device is never taken for none.
std::string LocalText(const CloudContainerValues& local, const std::string& key) {
    std::string text = local.GetText(key);
    return text.empty() ? LocalSaveStore().LoadSerialized(key) : text;
}

// A key of this device's side as keeping that side leaves it, which is what the window shows of it. The game goes on
// with its own save, which can be ahead of the copy by the upload batch that had not written yet when the game was
// ended, and reads the copy only for a key that its own save holds no text of; an own company that cannot be read
// gives way to the copy, all of it.
std::string KeptText(const std::string& copy, const std::string& key) {
    const std::string& companyKey = Systems::Get<SaveSystem>()->GetFullKey(PrefsKeysEnum::CompanyMain);
    if (!PartialCompanyJson::Parse(LocalSaveStore().LoadSerialized(companyKey))) return copy;
    std::string own = LocalSaveStore().LoadSerialized(key);
    return own.empty() ? copy : own;
}

// The game's own saved value of a cloud key, read as the cloud's is: none for a zero or an empty text. Nothing at all
// where the game's own save lacks the key, which the game then plays from the container's copy.
std::optional<std::optional<KeyValueStore::Value>> SavedValue(const std::string& key, OnlinePrefsPropertyType type) {
    if (!LocalSaveStore().KeyExists(key)) return std::nullopt;
    std::optional<KeyValueStore::Value> value;
    int number = 0;
    float fraction = 0;
    switch (type) {
        case OnlinePrefsPropertyType::Integer:
            if (LocalSaveStore().LoadInt(key, number) && number != 0) value = number;
            break;
        case OnlinePrefsPropertyType::Float:
            if (LocalSaveStore().LoadFloat(key, fraction) && fraction != 0) value = fraction;
            break;
        case OnlinePrefsPropertyType::String:
            if (std::string text = LocalSaveStore().LoadSerialized(key); !text.empty()) value = std::move(text);
            break;
    }
    return value;
}

// A value of the device's side, read as the cloud's is: the container's copy, or the game's own save where that copy
// holds none, as for the window.
std::optional<KeyValueStore::Value> LocalValue(const CloudContainerValues& local, const std::string& key,
                                               OnlinePrefsPropertyType type) {
    if (std::optional<KeyValueStore::Value> value = local.GetProperty(key)) return value;
    return SavedValue(key, type).value_or(std::nullopt);
}

const std::string& InventoryKey() { return Systems::Get<SaveSystem>()->GetFullKey(PrefsKeysEnum::PlayerInventory); }

// What this device's side of a conflict was paid for: its copy's purchases, the game's own save's, which may be ahead
// of the copy by an upload batch, and those of the game in play, whose save may be under way. Before the game is
// loaded the inventory in memory is an earlier one's, of another profile perhaps, and counts for nothing.
std::vector<PaidPurchase> PurchasesOfThisDevice(const CloudContainerValues& copy) {
    std::vector<PaidPurchase> purchases = PlayerInventory::PurchasesIn(copy.GetText(InventoryKey()));
    const auto add = [&purchases](const std::vector<PaidPurchase>& more) {
        purchases.insert(purchases.end(), more.begin(), more.end());
    };
    add(PlayerInventory::PurchasesIn(LocalSaveStore().LoadSerialized(InventoryKey())));
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    if (flow && flow->CurrentGameState() == GameStateEnum::READY) {
        const Ref<PlayerInventory> playing = GameSettings::GetSetting<PlayerInventory>();
        add(playing->PaidPurchases);
        add(playing->OwedPurchases);
    }
    return purchases;
}

// The cloud's side as it replaces the device's save: its inventory owes what the device was paid for and it lacks.
class PurchasesKept final : public ICloudValues {
public:
    PurchasesKept(CloudContainerValues cloud, std::vector<PaidPurchase> devices)
        : _cloud(std::move(cloud)), _devices(std::move(devices)) {}

    std::optional<KeyValueStore::Value> GetProperty(const std::string& key) const override {
        std::optional<KeyValueStore::Value> value = _cloud.GetProperty(key);
        const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
        if (key != InventoryKey() || !text) return value;
        int owed = 0;
        std::string kept = PlayerInventory::OwingWhatItLacks(*text, _devices, owed);
        if (owed > 0)
            BridgeLog::LogWarning(fmt::format("Conflict: the cloud's save owes {} purchase(s) of this device", owed),
                                  LogMessageType::DATA_POINT_SYSTEM);
        return KeyValueStore::Value(std::move(kept));
    }

private:
    CloudContainerValues _cloud;
    std::vector<PaidPurchase> _devices;
};

// The game's own save of the keys that taking the cloud's side replaces, as it stood before: put back where the take
// does not get through, so that nothing of the cloud's is loaded later in place of the game that plays on.
class OwnSaveBeforeTake final : public ICloudValues {
public:
    OwnSaveBeforeTake() {
        const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
        const PlayerPrefSaveConfig& store = LocalSaveStore();
        for (const PrefsKeysEnum key : PrefsKeys::All()) {
            const std::optional<OnlineDataAttribute> mark = PrefsKeys::OnlineData(key);
            const std::string& fullKey = saves->GetFullKey(key);
            if (!mark || !store.KeyExists(fullKey)) continue;
            int number = 0;
            float fraction = 0;
            if (mark->PropertyType == OnlinePrefsPropertyType::Integer && store.LoadInt(fullKey, number))
                _values.emplace(fullKey, number);
            else if (mark->PropertyType == OnlinePrefsPropertyType::Float && store.LoadFloat(fullKey, fraction))
                _values.emplace(fullKey, fraction);
            else if (mark->PropertyType == OnlinePrefsPropertyType::String)
                _values.emplace(fullKey, store.LoadSerialized(fullKey));
        }
    }

    std::optional<KeyValueStore::Value> GetProperty(const std::string& key) const override {
        const auto found = _values.find(key);
        return found == _values.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<std::string, KeyValueStore::Value, std::less<>> _values;
};

// The device's side is kept over the cloud's: what the cloud's save was paid for and the device's lacks is owed to the
// game's own save, on the disk at once, and to the game in play, which grants it.
void KeepPurchasesOfTheCloud(const CloudContainerValues& copy, const CloudContainerValues& cloud) {
    std::vector<PaidPurchase> cloudsPurchases = PlayerInventory::PurchasesIn(cloud.GetText(InventoryKey()));
    const std::vector<PaidPurchase> devices = PurchasesOfThisDevice(copy);
    std::erase_if(cloudsPurchases, [&](const PaidPurchase& purchase) {
        return std::ranges::find(devices, purchase.token, &PaidPurchase::token) != devices.end();
    });
    if (cloudsPurchases.empty()) return;
    BridgeLog::LogWarning(
        fmt::format("Conflict: this device's save owes {} purchase(s) of the cloud's", cloudsPurchases.size()),
        LogMessageType::DATA_POINT_SYSTEM);
    // The game in play grants them once no save is under way, and saves them with their rewards.
    GameSettings::GetSetting<PlayerInventory>()->Owe(cloudsPurchases);
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    if (IStoreFacade* store = IStoreFacade::Current();
        store && flow && flow->CurrentGameState() == GameStateEnum::READY)
        return store->GrantUnfinishedPurchases();
    // A game not in play yet reads them from its own save, on the disk before the choice goes on.
    std::string saved = LocalSaveStore().LoadSerialized(InventoryKey());
    if (saved.empty()) saved = copy.GetText(InventoryKey());
    int owed = 0;
    saved = PlayerInventory::OwingWhatItLacks(saved, cloudsPurchases, owed);
    if (owed == 0) return;
    LocalSaveStore().SaveSerialized(InventoryKey(), PrefsTypeEnum::Inventory, saved);
    Systems::Get<SaveSystem>()->SaveToPersistentLocation();
}

// The device's side is kept over the cloud's: the time away that its clubs owe for other devices went unplayed on this
// side, and the keep pays it (see AssemblySiteSystem::SettleOwedTimeAway). In the device's save and copy, before the
// kept side goes up, it becomes a welcome back still to be collected, as the club in play holds it now: a kill before
// the collection pays it at the next launch, and the next save of the club, once collected, no longer carries it.
// A club that is not in play pays it at its next load.
void OwedTimeBecomesWelcomeBacks() {
    SaveSystem& saves = *Systems::Get<SaveSystem>();
    for (const PrefsKeysEnum key : {PrefsKeysEnum::CompanyMain, PrefsKeysEnum::CompanyEvent}) {
        const std::string text = LocalSaveStore().LoadSerialized(saves.GetFullKey(key));
        if (text.empty() || JsonNestsDeeper(text, MostJsonDepth)) continue;
        nlohmann::json company = nlohmann::json::parse(text, nullptr, false);
        if (!company.is_object() || !company.contains("_owedTime")) continue;
        nlohmann::json& owed = company["_owedTime"];
        if (!owed.is_array()) {
            company.erase("_owedTime");
        } else {
            const auto before = owed.size();
            owed.erase(std::remove_if(owed.begin(), owed.end(),
                                      [](const nlohmann::json& entry) { return !entry.is_object(); }),
                       owed.end());
            bool changed = owed.size() != before;
            for (nlohmann::json& entry : owed)
                if (entry.value("away", false) != true) {
                    entry["away"] = true;
                    entry["unplayed"] = true;
                    entry["shut"] = false;
                    changed = true;
                }
            if (!changed) continue;
        }
        saves.SaveString(key, PrefsKeys::OnlineData(key)->KeyType, company.dump());
    }
}

// The device's side is kept over the cloud's: the devices that the cloud's save was played on stay in its list, so
// that each of them still counts the other and saves every minute. Each device keeps the later time of the two.
void KeepDevicesOfTheCloud(const CloudContainerValues& cloud) {
    using DeviceList = std::map<std::string, SerializableDateTime>;
    SaveSystem& saves = *Systems::Get<SaveSystem>();
    const std::string& key = saves.GetFullKey(PrefsKeysEnum::LastUsedDeviceIdList);
    DeviceList devices, theirs;
    try {
        SavedJson::ReadIfAny(LocalSaveStore().LoadSerialized(key), devices);
        SavedJson::ReadIfAny(cloud.GetText(key), theirs);
    } catch (const std::exception&) {
        return;
    }
    bool added = false;
    for (const auto& [id, lastUsed] : theirs) {
        const auto mine = devices.find(id);
        if (mine != devices.end() && !(mine->second.AsDateTime() < lastUsed.AsDateTime())) continue;
        devices[id] = lastUsed;
        added = true;
    }
    if (added) saves.SaveString(PrefsKeysEnum::LastUsedDeviceIdList, PrefsTypeEnum::Account, SavedJson::Write(devices));
}

// What a run of the game writes of itself whatever was played, and what only the analytics read: the device's marks,
// the analytics' records of its sessions, loadings and time in the game, their counts of the events they report and
// their guess of what the player will spend. None of it is the player's progress.
constexpr PrefsKeysEnum RunRecords[] = {
    PrefsKeysEnum::LastUsedDeviceIdList,
    PrefsKeysEnum::SavedLanguage,
    PrefsKeysEnum::Analytics,
    PrefsKeysEnum::LastSentDevToDevId,
    PrefsKeysEnum::HighRevenueUser,
    PrefsKeysEnum::MissionEventCounter,
    PrefsKeysEnum::DroneEventCounter,
    PrefsKeysEnum::LoadingEndEventCounter,
    PrefsKeysEnum::TutorialEventCounter,
    PrefsKeysEnum::AdWatchedEventCounter,
    PrefsKeysEnum::PurchaseItemEventCounter,
    PrefsKeysEnum::SubscriptionOfferEventCounter,
    PrefsKeysEnum::ReferralCodeWindowEventCounter,
    PrefsKeysEnum::TimeWrapEventCounter,
    PrefsKeysEnum::SessionEndEventCounter,
    PrefsKeysEnum::TotalTimeInGame1_3m_EventParamCounter,
    PrefsKeysEnum::TotalTimeInGame31_45m_EventParamCounter,
    PrefsKeysEnum::TotalTimeInGame1_3h_EventParamCounter,
};

// The tallies of what happened, which the clubs raise by themselves as they run (what the staff carried, what was
// earned): what the player made of it is in the company and the inventory.
constexpr PrefsKeysEnum Tallies[] = {
    PrefsKeysEnum::MainStatsTotal,     PrefsKeysEnum::MainStatsPrestige,    PrefsKeysEnum::EventStatsTotal,
    PrefsKeysEnum::EventStatsPrestige, PrefsKeysEnum::MainStatsTotalV2,     PrefsKeysEnum::MainStatsPrestigeV2,
    PrefsKeysEnum::EventStatsTotalV2,  PrefsKeysEnum::EventStatsPrestigeV2, PrefsKeysEnum::AllCompaniesStats,
};

bool IsProgress(PrefsKeysEnum key) {
    return std::ranges::find(RunRecords, key) == std::ranges::end(RunRecords) &&
           std::ranges::find(Tallies, key) == std::ranges::end(Tallies);
}

// Erases from a stored company what its running clubs change by themselves from one moment to the next, which no
// figure on the screen shows: where each stage is in its round, whether it dances and the turns before it pauses, where
// the staff are on their way, and the shares of what was delivered. The cash is a figure, and stays; so do the takings
// waiting at a stage and the pile at the bar, which the club shows as amounts and which a time away can fill without
// end.
void EraseRunningState(nlohmann::json& company) {
    const auto erase = [](nlohmann::json& object, std::initializer_list<const char*> names) {
        if (!object.is_object()) return;
        for (const char* name : names) object.erase(name);
    };
    const auto each = [](nlohmann::json& list, const auto& action) {
        if (list.is_array())
            for (nlohmann::json& item : list) action(item);
    };
    if (!company.contains("sites")) return;
    each(company["sites"], [&](nlohmann::json& site) {
        if (!site.is_object()) return;
        erase(site, {"delivered"});
        if (site.contains("train")) erase(site["train"], {"lastCachedLoopDistance"});
        if (!site.contains("islands")) return;
        each(site["islands"], [&](nlohmann::json& island) {
            if (island.is_object() && island.contains("lines"))
                each(island["lines"], [&](nlohmann::json& line) { erase(line, {"ongoing", "Utp", "Pr"}); });
        });
    });
}

// Keeps of the time away that a company owes only the welcome backs that its save carries uncollected, and of each
// what its window shows: the cash, which the load of the save pays. Time owed for another device is a stamp of where
// the save came from, which no figure shows.
void KeepCarriedWelcomeBacks(nlohmann::json& company) {
    const auto owed = company.find("_owedTime");
    if (owed == company.end()) return;
    nlohmann::json carried = nlohmann::json::array();
    if (owed->is_array())
        for (const nlohmann::json& entry : *owed)
            if (entry.is_object() && entry.value("away", false) == true)
                carried.push_back(entry.value("cash", nlohmann::json()));
    if (carried.empty()) {
        company.erase(owed);
    } else {
        *owed = std::move(carried);
    }
}

// A company's stored text as the player sees it: all of it but what each save stamps anew (its time and what it says
// of the device that made it), the time away that it owes for another device, and the running state of its clubs. The
// cash that a club earned shows, and counts: earning is playing; so does a welcome back that the save carries, which
// the load pays. A text that does not read, or nests too deeply to be written back, stays as it is.
std::string CompanyOnScreen(const std::string& text) {
    if (JsonNestsDeeper(text, MostJsonDepth)) return text;
    nlohmann::json company = nlohmann::json::parse(text, nullptr, false);
    if (!company.is_object()) return text;
    for (const char* stamp : {"_lastSaveTime", "_savedOn", "_nextSaveBy"}) company.erase(stamp);
    KeepCarriedWelcomeBacks(company);
    EraseRunningState(company);
    return company.dump();
}

// A value as the player sees it: a company but for the time of its save, anything else as it is stored.
std::optional<KeyValueStore::Value> OnScreen(PrefsKeysEnum key, std::optional<KeyValueStore::Value> value) {
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text || (key != PrefsKeysEnum::CompanyMain && key != PrefsKeysEnum::CompanyEvent)) return value;
    return CompanyOnScreen(*text);
}

// A side's text of a key; empty for a value of another type or none.
std::string TextOf(const std::optional<KeyValueStore::Value>& value) {
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string();
}

// Whether two texts of a company show the player the same: alike in all but the time of the save, and the cloud's
// saved no earlier than this device's, since taking it pays the time away from that time on.
bool SameCompanyOnScreen(const std::string& mine, const std::string& cloud) {
    if (mine == cloud) return true;
    if (CompanyOnScreen(mine) != CompanyOnScreen(cloud)) return false;
    const std::optional<PartialCompanyJson> ownSave = PartialCompanyJson::Parse(mine);
    const std::optional<PartialCompanyJson> cloudSave = PartialCompanyJson::Parse(cloud);
    return ownSave && cloudSave && cloudSave->LastSaveTime >= ownSave->LastSaveTime;
}

// Whether the cloud's club is a save that this device made, no later than its own.
bool OwnEarlierClub(const std::string& cloud, const std::string& own) {
    const std::optional<PartialCompanyJson> theirs = PartialCompanyJson::Parse(cloud);
    const std::optional<PartialCompanyJson> mine = PartialCompanyJson::Parse(own);
    return theirs && mine && theirs->SavedHere && theirs->LastSaveTime <= mine->LastSaveTime;
}

// Whether a key shows the player the same on both sides: alike in this device's copy and in the game's own save,
// which can be ahead of the copy by an upload batch. What a run writes of itself counts for nothing (the devices'
// marks above all, which a start of the other device rewrites), nor do the tallies that the clubs raise as they run;
// the cash that a club earned, what waits in its vaults and how far its stages got are on screen, and count.
bool AlikeOnScreen(SaveSystem& saves, PrefsKeysEnum key, const CloudContainerValues& local,
                   const CloudContainerValues& remote) {
    const std::optional<OnlineDataAttribute> mark = PrefsKeys::OnlineData(key);
    if (!mark || std::ranges::find(RunRecords, key) != std::ranges::end(RunRecords) ||
        std::ranges::find(Tallies, key) != std::ranges::end(Tallies))
        return true;
    const std::string& fullKey = saves.GetFullKey(key);
    const std::optional<KeyValueStore::Value> cloud = remote.GetProperty(fullKey);
    const bool company = key == PrefsKeysEnum::CompanyMain || key == PrefsKeysEnum::CompanyEvent;
    const auto alike = [&](const std::optional<KeyValueStore::Value>& mine) {
        return company ? SameCompanyOnScreen(TextOf(mine), TextOf(cloud)) : mine == cloud;
    };
    if (!alike(LocalValue(local, fullKey, mark->PropertyType))) return false;
    const auto saved = SavedValue(fullKey, mark->PropertyType);
    return !saved || alike(*saved);
}

// The keys in which the two sides differ on screen: none where taking the cloud's shows the player nothing new.
std::vector<std::string_view> DifferOnScreen(SaveSystem& saves, const CloudContainerValues& local,
                                             const CloudContainerValues& remote) {
    std::vector<std::string_view> differing;
    for (const PrefsKeysEnum key : PrefsKeys::All())
        if (!AlikeOnScreen(saves, key, local, remote)) differing.push_back(PrefsKeys::Name(key));
    return differing;
}

// What a side shows the player, key by key: its progress as it reads on screen, without what a run writes of itself,
// the tallies, and each company's stamps.
std::map<PrefsKeysEnum, std::optional<KeyValueStore::Value>> ShownOnScreen(SaveSystem& saves,
                                                                           const CloudContainerValues& side) {
    std::map<PrefsKeysEnum, std::optional<KeyValueStore::Value>> shown;
    for (const PrefsKeysEnum key : PrefsKeys::All())
        if (PrefsKeys::OnlineData(key) && IsProgress(key))
            shown.emplace(key, OnScreen(key, side.GetProperty(saves.GetFullKey(key))));
    return shown;
}

// How long nothing else must ask before the window opens: one lesson's message gives way to the next in a moment,
// and the question must not come between them.
constexpr double QuietSeconds = 1;

// Opens the save conflict window of the main company's windows once nothing else asks the player anything. The
// conflict stays open meanwhile, and nothing goes up. `readOwnSide` fills in this device's side from its own save.
Task<> AskWhenFree(SaveConflictWindowData window, std::function<void(SaveConflictWindowData&)> readOwnSide) {
    // A restart ends the conflict meanwhile: the next one asks again.
    const auto stillOpen = [] {
        const Ref<Data::IDataService> data = Core::Data();
        return data && data->IsResolvingConflict();
    };
    bool waited = false;
    for (;;) {
        if (!TutorialGuide::NothingAsksThePlayer()) {
            if (!std::exchange(waited, true)) {
                BridgeLog::LogWarning("Conflict: the window waits for the player's other windows and lessons",
                                      LogMessageType::DATA_POINT_SYSTEM);
                // Nothing of this device's goes up until the player has chosen, which may be a while: the player
                // hears now that the progress made here is on this device only.
                if (!Application::IsQuitting()) OpenToastCommand::OfKey("cloud_save_waiting").Execute();
            }
            double quietSince = -1;
            co_await WaitUntil([&quietSince, &stillOpen] {
                if (!stillOpen()) return true;
                if (!TutorialGuide::NothingAsksThePlayer()) {
                    quietSince = -1;
                    return false;
                }
                if (quietSince < 0) quietSince = Time::UnscaledTime();
                return Time::UnscaledTime() - quietSince >= QuietSeconds;
            });
        }
        if (!stillOpen()) co_return;
        // What was played since the save that met the conflict, above all while the window waited, is on the screen
        // but not yet in that save: it is saved first, so that the window shows of this device what keeping it keeps
        // and what taking the cloud's drops. A welcome back still to be collected holds saving off; this save passes
        // it and carries the welcome back as it stands, to be paid once the player has chosen.
        if (const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>()) {
            co_await flow->SaveCarryingWhatIsHeldAsync();
            if (!stillOpen()) co_return;
        }
        // The save runs over frames, in which the player may have opened a stage's panel or the store: the question
        // waits for that one too. From here on the window opens in this frame.
        if (TutorialGuide::NothingAsksThePlayer()) break;
    }
    readOwnSide(window);
    const Template<UIWindow> conflictWindow = UIWindowContainer::Main().GetWindow(typeid(SaveConflictWindow));
    if (!conflictWindow)
        co_return BridgeLog::LogError("There is no template for SaveConflictWindow", LogMessageType::UI_SYSTEM);
    EventsManager::SendEvent(OpenDialogGameEvent{{.WindowPrefab = conflictWindow,
                                                  .PropertiesVO = std::make_shared<SaveConflictWindowData>(window),
                                                  .Animate = true,
                                                  .ForceShow = true,
                                                  .CloseRemoveLast = false,
                                                  .PauseInput = true,
                                                  .CloseIfDuplicated = false}});
}

// Keeps this device's side as the player last saw it in the window: the club played on behind it, and a welcome back
// may have held its saves off. The save first, then the keep, which sends up what that save wrote; the welcome back
// stays to be collected, and is paid after the keep.
Task<> KeepAsItStands(std::function<void()> keep) {
    // A save that fails leaves the last one to go up: the choice is carried out all the same.
    if (const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>()) {
        try {
            co_await flow->SaveCarryingWhatIsHeldAsync().SuppressCancellation();
        } catch (const std::exception& error) {
            BridgeLog::LogError(fmt::format("The save before the keep failed: {}", error.what()),
                                LogMessageType::DATA_POINT_SYSTEM);
        }
    }
    const Ref<Data::IDataService> data = Core::Data();
    if (data && data->IsResolvingConflict()) keep();
}

// The document that the cloud offers, as the conflict read it: another device's, which the identity leads to, or the
// device's own where its copy and the server's document differ.
std::optional<DataPointSystem::OtherDocument> CloudDocumentOf(const Data::DataConflict& conflict) {
    const auto cloud = std::dynamic_pointer_cast<Data::DataContainer>(
        conflict.GetAlternativeReadOnlyDataContainer(DataPointSystem::DATA_POINT_CONTAINER_NAME));
    const auto offered =
        cloud ? std::dynamic_pointer_cast<DataPoints::DataPointDataProvider>(cloud->Provider()) : nullptr;
    if (!offered || offered->DataPointId().empty()) return std::nullopt;
    return DataPointSystem::OtherDocument{offered->DataPointId(),
                                          offered->ResponseData() ? offered->ResponseData()->lastUpdateTimestamp : 0};
}

// Assigns the identity's alias again, once the player's choice of this device's save is owed: a conflict that it
// meets is decided as the player chose, unless the other device saved since; the player who then takes the cloud's
// save gets the game started on it.
Task<> MoveTheIdentityAgain(Ref<DataPointSystem> system) {
    try {
        co_await system->AliasGameServices();
    } catch (const GameFlowErrorException& error) {
        StartUpErrors::Handle(error, Systems::Get<GameFlowSystem>());
    }
}

// A free reward's timer as saved: how many wait, and when its period last started. None for values that are no such
// timer.
struct SavedTimerState {
    int amount = 0;
    std::optional<DateTime> stamp;
};

std::optional<SavedTimerState> ReadTimer(const std::optional<KeyValueStore::Value>& amount,
                                         const std::optional<KeyValueStore::Value>& stamp) {
    SavedTimerState state;
    if (amount) {
        const std::int32_t* number = std::get_if<std::int32_t>(&*amount);
        if (!number) return std::nullopt;
        state.amount = *number;
    }
    if (stamp) {
        const std::string* text = std::get_if<std::string>(&*stamp);
        if (!text) return std::nullopt;
        try {
            SerializableDateTime read;
            if (SavedJson::ReadIfAny(*text, read)) state.stamp = read.AsDateTime();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return state;
}

// Whether a timer got from one state to the other as the clock takes it: a period gone by raises what waits and starts
// the next period later. A claim lowers what waits, and the first claim of a full stack starts its first period; the
// prizes of a claim that the clock made up for since are progress of their own.
bool OnlyTheClockMovedIt(const std::optional<SavedTimerState>& then, const std::optional<SavedTimerState>& now) {
    if (!then || !now || now->amount < then->amount) return false;
    if (!then->stamp || !now->stamp) return then->stamp == now->stamp;
    return *now->stamp >= *then->stamp;
}

// A side's value of a key, read as the cloud's is: none for a zero or an empty text.
using ValueOf = std::function<std::optional<KeyValueStore::Value>(PrefsKeysEnum)>;

int NumberOf(const std::optional<KeyValueStore::Value>& value, int none) {
    const std::int32_t* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return number ? *number : none;
}

// The row of gifts for videos: what was taken of it and watched for it, and when it started.
constexpr PrefsKeysEnum GiftsForAdsRow[] = {
    PrefsKeysEnum::GiftsForAdsCurrentTier, PrefsKeysEnum::GifsForAdsTotalAdsWatched,
    PrefsKeysEnum::GifsForAdsMainPrizeClaimed, PrefsKeysEnum::GiftsForAdsTimeStamp};

// Whether the row started over as the clock starts it once its day is up: later than the agreed row, with nothing
// watched or taken since. What the agreed row held lapsed with it on either side.
bool GiftsForAdsRowStartedOver(const ValueOf& then, const ValueOf& now) {
    if (now(PrefsKeysEnum::GiftsForAdsCurrentTier) || now(PrefsKeysEnum::GifsForAdsTotalAdsWatched) ||
        now(PrefsKeysEnum::GifsForAdsMainPrizeClaimed))
        return false;
    const auto before = ReadTimer(std::nullopt, then(PrefsKeysEnum::GiftsForAdsTimeStamp));
    const auto after = ReadTimer(std::nullopt, now(PrefsKeysEnum::GiftsForAdsTimeStamp));
    if (!before || !after || !after->stamp) return false;
    return !before->stamp || *after->stamp > *before->stamp;
}

// What the season pass keeps of its season, all of which the turn to the next one clears or starts over.
constexpr PrefsKeysEnum SeasonPassRecords[] = {
    PrefsKeysEnum::SeasonPassLastLaunchedSeason,
    PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass,
    PrefsKeysEnum::SeasonPassObjectives,
    PrefsKeysEnum::SeasonPassRewardsData,
    PrefsKeysEnum::SeasonPassScore,
    PrefsKeysEnum::SeasonPassObjectiveRefillTime,
    PrefsKeysEnum::SeasonPassCompletedMissions,
};

// Whether a pass holds nothing that the player did in its season: no medals, no premium pass bought for it, no tier
// claimed or bought, no mission claimed or put aside, and no mission done but those that the agreed document had done
// already (an event company's missions stay done through the turn). A record that cannot be read holds anything.
bool HoldsNoPlayOfItsSeason(const ValueOf& then, const ValueOf& now, int season) {
    if (now(PrefsKeysEnum::SeasonPassScore) ||
        NumberOf(now(PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass), -1) == season)
        return false;
    try {
        std::vector<SeasonPassScoreRewardData> tiers;
        SavedJson::ReadIfAny(TextOf(now(PrefsKeysEnum::SeasonPassRewardsData)), tiers);
        if (std::ranges::any_of(tiers, [](const SeasonPassScoreRewardData& tier) {
                return tier.IsFreeRewardClaimed || tier.IsPremiumRewardClaimed || tier.IsAvailableThroughGoldPurchase;
            }))
            return false;
        std::map<std::string, ObjectiveSaveData> missions;
        SavedJson::ReadIfAny(TextOf(now(PrefsKeysEnum::SeasonPassObjectives)), missions);
        if (std::ranges::any_of(missions,
                                [](const auto& mission) { return mission.second.Claimed || mission.second.Disabled; }))
            return false;
        SlotObjectivesSaveData done, doneBefore;
        SavedJson::ReadIfAny(TextOf(now(PrefsKeysEnum::SeasonPassCompletedMissions)), done);
        SavedJson::ReadIfAny(TextOf(then(PrefsKeysEnum::SeasonPassCompletedMissions)), doneBefore);
        const auto within = [](const std::vector<std::string>& ids, const std::vector<std::string>& before) {
            return std::ranges::all_of(
                ids, [&](const std::string& id) { return std::ranges::find(before, id) != before.end(); });
        };
        return within(done.slot1Data, doneBefore.slot1Data) && within(done.slot2Data, doneBefore.slot2Data) &&
               within(done.slot3Data, doneBefore.slot3Data) &&
               within(done.premiumSlotsData, doneBefore.premiumSlotsData);
    } catch (const std::exception&) {
        return false;
    }
}

// Whether the clock alone moved the season pass on since the agreed document: a season has turned there and the player
// did nothing in the new one. That is a season later than the agreed document's, or the one that it had turned to
// already, its pass not saved yet then (a start after the turn can upload before the pass's first save). What the
// old season held lapsed on either side.
bool SeasonPassStartedOver(const ValueOf& then, const ValueOf& now) {
    const int season = NumberOf(now(PrefsKeysEnum::SeasonPassLastLaunchedSeason), -1);
    const int agreedSeason = NumberOf(then(PrefsKeysEnum::SeasonPassLastLaunchedSeason), -1);
    const bool agreedSavedNoPass =
        !then(PrefsKeysEnum::SeasonPassObjectives) && !then(PrefsKeysEnum::SeasonPassRewardsData) &&
        !then(PrefsKeysEnum::SeasonPassScore) && !then(PrefsKeysEnum::SeasonPassCompletedMissions);
    if (season < 1 || season < agreedSeason || (season == agreedSeason && !agreedSavedNoPass)) return false;
    return HoldsNoPlayOfItsSeason(then, now, season);
}

// The keys that only the clock moved on, on that side, since the document agreed last: the free rewards' timers, the
// row of gifts for videos, and the season pass of a season that has turned since. With the game's own save, the copy
// and that save must both have gone on so.
std::vector<PrefsKeysEnum> MovedByTheClock(SaveSystem& saves, const CloudContainerValues& agreed,
                                           const ICloudValues& side, bool withOwnSave) {
    // A key that the game's own save lacks is played from the copy.
    const auto ownValue = [&](const std::string& fullKey, OnlinePrefsPropertyType type) {
        if (auto saved = SavedValue(fullKey, type)) return *saved;
        return side.GetProperty(fullKey);
    };
    const ValueOf agreedValue = [&](PrefsKeysEnum key) { return agreed.GetProperty(saves.GetFullKey(key)); };
    const ValueOf copyValue = [&](PrefsKeysEnum key) { return side.GetProperty(saves.GetFullKey(key)); };
    const ValueOf savedValue = [&](PrefsKeysEnum key) {
        const std::optional<OnlineDataAttribute> mark = PrefsKeys::OnlineData(key);
        return ownValue(saves.GetFullKey(key), mark ? mark->PropertyType : OnlinePrefsPropertyType::String);
    };
    std::vector<PrefsKeysEnum> moved;
    // Keys that go together, each side of them as agreed or as the clock alone made it.
    const auto byTheClock = [&](std::span<const PrefsKeysEnum> keys,
                                bool (*onlyTheClock)(const ValueOf&, const ValueOf&)) {
        const auto asAgreedOrByTheClock = [&](const ValueOf& value) {
            return std::ranges::all_of(keys, [&](PrefsKeysEnum key) { return value(key) == agreedValue(key); }) ||
                   onlyTheClock(agreedValue, value);
        };
        if (asAgreedOrByTheClock(copyValue) && (!withOwnSave || asAgreedOrByTheClock(savedValue)))
            moved.insert(moved.end(), keys.begin(), keys.end());
    };
    byTheClock(GiftsForAdsRow, GiftsForAdsRowStartedOver);
    byTheClock(SeasonPassRecords, SeasonPassStartedOver);
    for (const auto& [amountKey, stampKey] : RecurringFreeRewardSystem::SavedTimers()) {
        const std::string& amountName = saves.GetFullKey(amountKey);
        const std::string& stampName = saves.GetFullKey(stampKey);
        const auto then = ReadTimer(agreed.GetProperty(amountName), agreed.GetProperty(stampName));
        const auto copy = ReadTimer(side.GetProperty(amountName), side.GetProperty(stampName));
        if (!OnlyTheClockMovedIt(then, copy)) continue;
        if (withOwnSave && !OnlyTheClockMovedIt(then, ReadTimer(ownValue(amountName, OnlinePrefsPropertyType::Integer),
                                                                ownValue(stampName, OnlinePrefsPropertyType::String))))
            continue;
        moved.push_back(amountKey);
        moved.push_back(stampKey);
    }
    return moved;
}

// The cloud keys in which one side shows the player something that the document agreed last did not, as a conflict
// compares the two sides: what the clubs earned counts, what each run writes of itself, the tallies and what the clock
// alone moved on do not. The device's side is its copy and the game's own save,
// which may be ahead of the copy by an upload batch: a change in either counts, a key dropped to zero or gone as well.
std::vector<std::string_view> MovedOn(SaveSystem& saves, const CloudContainerValues& agreed, const ICloudValues& side,
                                      bool withOwnSave) {
    // A reward that came back with the time is no progress, nor a season pass that a new season started over: a phone
    // left open, or only started, refills its free chests and gifts and turns the season, and its last save before
    // quitting rarely reaches the service.
    const std::vector<PrefsKeysEnum> byTheClock = MovedByTheClock(saves, agreed, side, withOwnSave);
    std::vector<std::string_view> moved;
    for (const PrefsKeysEnum key : PrefsKeys::All()) {
        const std::optional<OnlineDataAttribute> mark = PrefsKeys::OnlineData(key);
        if (!mark || !IsProgress(key) || std::ranges::find(byTheClock, key) != byTheClock.end()) continue;
        const std::string& fullKey = saves.GetFullKey(key);
        const std::optional<KeyValueStore::Value> then = OnScreen(key, agreed.GetProperty(fullKey));
        bool changed = OnScreen(key, side.GetProperty(fullKey)) != then;
        if (!changed && withOwnSave)
            if (const auto saved = SavedValue(fullKey, mark->PropertyType)) changed = OnScreen(key, *saved) != then;
        if (changed) moved.push_back(PrefsKeys::Name(key));
    }
    return moved;
}

}  // namespace

DataPointSystem::DataPointSystem() { SetRemoveOrder(INT_MIN); }

bool DataPointSystem::HoldsPlayedCompany(const std::string& company, const std::string& inventory) {
    return !company.empty() && (!PartialCompanyJson::IsUntouched(company) || GoldOf(inventory) != 0);
}

void DataPointSystem::RemoveSystem() {
    _dataPointInitDisposable.Clear();
    _dataPointDisposable.Clear();
    _untilBack = {};
    _refusals = {};
    _uploadsTaken = {};
    _outOfReach.Stop();
    if (const Ref<SaveSystem> saves = Systems::Find<SaveSystem>(); saves && saves->CloudMirror().Get() == this)
        saves->SetCloudMirror(nullptr);
}

Ref<Data::IDataService> DataPointSystem::DataService() const { return Core::Data(); }

Ref<Data::IDataService> DataPointSystem::ReadyDataService() const {
    // While the SDK restarts, the container of the new start is not up yet; the save check at start-up fills it.
    const Ref<Data::IDataService> data = Core::Data();
    return data && data->IsContainerInitialized(DATA_POINT_CONTAINER_NAME) ? data : nullptr;
}

bool DataPointSystem::IsInitailized() const {
    const Ref<Data::IDataService> data = DataService();
    return data && data->IsInitialized();
}

Task<> DataPointSystem::InitDataPoint() {
    const double startedAt = Time::RealTime();
    const Ref<Data::IDataService> data = DataService();
    if (!data) throw GameFlowErrorException(GameFlowErrors::DataPointInitError);
    _restartStarted = false;
    _takingCloudData = false;
    const auto done = [this, startedAt] {
        _initializationTime = TimeSpan::FromSeconds(Time::RealTime() - startedAt);
        Trace(fmt::format("DataPoint initialization time {}", _initializationTime.TotalSeconds()),
              LogMessageType::LOADING_TIMES);
        Systems::Get<SaveSystem>()->SetCloudMirror(Ref<ICloudMirror>(this));
        const Ref<DataPointSystem> self(this);
        if (const auto copy = DevicesCopy()) {
            _refusals = copy->UploadRefused.Subscribe([self](int code) {
                if (self) self->UploadWasRefused(code);
            });
            // Told out of the provider's report: a listener may open a window or save.
            _uploadsTaken = copy->PersistFinished.Subscribe([self](bool reached, const std::string&) {
                if (!reached) return;
                if (self) self->RefusedSaveWentUp();
                Engine::Post([] { EventsManager::SendEvent(CloudTookSaveGameEvent{}); });
            });
            _outOfReach.Follow(*copy);
        }
    };
    if (data->IsContainerInitialized(DATA_POINT_CONTAINER_NAME)) {
        done();
        co_return;
    }
    Trace("Data Point Init");
    const TaskCompletionSource<bool> initialized;
    _dataPointInitDisposable.Clear();
    _dataPointInitDisposable += data->ContainerInitializationFailed().Subscribe([initialized](const std::string& key) {
        if (key == DATA_POINT_CONTAINER_NAME) initialized.TrySetResult(false);
    });
    _dataPointInitDisposable +=
        data->ContainerInitializationSucceeded().Subscribe([initialized](const std::string& key) {
            if (key == DATA_POINT_CONTAINER_NAME) initialized.TrySetResult(true);
        });
    // A retried start must not decide each conflict twice.
    _dataPointDisposable.Clear();
    const Ref<DataPointSystem> self(this);
    _dataPointDisposable += data->DataConflict().Subscribe([self](const std::shared_ptr<Data::DataConflict>& conflict) {
        if (self) self->HandleDataConflict(conflict);
    });
    _dataPointDisposable += data->DataConflictResolutionFinished().Subscribe(
        [self](const std::shared_ptr<Data::DataConflictResolutionStatus>& status) {
            if (self) self->HandlerDataConflictResolution(status);
        });
    if (!data->IsContainerInitializing(DATA_POINT_CONTAINER_NAME))
        data->InitializeDataContainer(DATA_POINT_CONTAINER_NAME, [](const Data::DataResult& result) {
            Trace(fmt::format("Data Container initialization result: {}", result->IsSuccess() ? "True" : "False"));
        });
    const bool succeeded = co_await initialized.GetTask();
    _dataPointInitDisposable.Clear();
    if (!succeeded) throw GameFlowErrorException(GameFlowErrors::DataPointInitError);
    done();
    Trace("Data Point Init - DONE");
}

Task<> DataPointSystem::AliasDataPoint() {
    const Ref<PlayFabLoginSystem> login = Systems::Get<PlayFabLoginSystem>();
    if (!login->IsLinked()) co_return co_await login->LinkAsync();
    Trace("DataPoint Alias Already Assigned: ");
}

Task<> DataPointSystem::AliasDataPoint(std::string aliasId) {
    const Ref<DataPointService> service = Core::GetService<DataPointService>();
    if (!service) throw GameFlowErrorException(GameFlowErrors::DataPointAliasError);
    if (service->HasAlias(DATA_POINT_CONTAINER_NAME, aliasId)) {
        Trace("DataPoint Alias Already Assigned: " + aliasId);
        co_return;
    }
    Trace("DataPoint Alias: " + aliasId);
    const TaskCompletionSource<std::pair<bool, bool>> assigned;
    _isAliasing = true;
    service->AssignAlias(DATA_POINT_CONTAINER_NAME, aliasId, [assigned](bool result, bool requiresCoreRestart) {
        assigned.TrySetResult(std::pair(result, requiresCoreRestart));
    });
    const auto [result, restart] = co_await assigned.GetTask();
    _isAliasing = false;
    if (!result) throw GameFlowErrorException(GameFlowErrors::DataPointAliasError);
    Trace("DataPoint Alias - DONE: " + aliasId);
    if (restart) {
        _restartStarted = true;
        throw GameFlowErrorException(GameFlowErrors::DataPointAliasRestart);
    }
}

Task<> DataPointSystem::AliasGameServices() {
    const Ref<GameCenterServicesSystem> gameServices = Systems::Get<GameCenterServicesSystem>();
    if (!gameServices->IsLoggedIn() || gameServices->GameServiceId() == "0") co_return;
    // The player's choice in a conflict that is open decides first.
    co_await WaitUntil([] {
        const Ref<Data::IDataService> data = Core::Data();
        return !data || !data->IsResolvingConflict();
    });
    try {
        co_await AliasDataPoint(GameServicesAliasKey);
    } catch (const GameFlowErrorException& error) {
        if (error.Error != GameFlowErrors::DataPointAliasError) throw;
        // Without the link the cloud save goes on as this device's own, and the next start tries again.
        BridgeLog::LogWarning("DataPoint Alias failed: the game goes on with this device's cloud save",
                              LogMessageType::GAME_FLOW);
        co_return;
    }
    // The identity leads to this device's document: no move of it is owed any more. A keep over that document's later
    // save in the cloud still is, until a save reaches the service.
    const std::optional<OtherDocument> owed = OwedKeptChoice();
    if (!owed || !IsThisDevicesDocument(*owed)) ForgetKeptChoice();
}

void DataPointSystem::OweKeptChoice(const OtherDocument& other) {
    const auto copy = DevicesCopy();
    if (!copy) return;
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    store.SetString(copy->KeptOverKey(), fmt::format("{}|{}", other.dataPointId, other.lastSave));
    // On the disk at once, as the choice is: a kill before the next save must not ask the player again.
    store.FlushInBackground({});
    // A keep over this device's own document goes up with the next save that reaches the service, which meets the
    // cloud's save again; one over another's moves the identity back.
    if (IsThisDevicesDocument(other)) {
        BridgeLog::LogWarning("This device's save is kept, and goes up over the cloud's once the service is back",
                              LogMessageType::DATA_POINT_SYSTEM);
        return;
    }
    CarryOutKeptChoiceWhenBack();
}

bool DataPointSystem::IsThisDevicesDocument(const OtherDocument& document) const {
    const auto copy = DevicesCopy();
    return copy && document.dataPointId == copy->DataPointId();
}

std::optional<DataPointSystem::OtherDocument> DataPointSystem::OwedKeptChoice() const {
    const auto copy = DevicesCopy();
    if (!copy) return std::nullopt;
    const std::string note = Engine::Get<KeyValueStore>().GetString(copy->KeptOverKey());
    const std::size_t bar = note.rfind('|');
    if (bar == std::string::npos || bar == 0) return std::nullopt;
    OtherDocument other{note.substr(0, bar)};
    const std::string_view digits = std::string_view(note).substr(bar + 1);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), other.lastSave).ec != std::errc())
        return std::nullopt;
    return other;
}

void DataPointSystem::ForgetKeptChoice() {
    _untilBack = {};
    const auto copy = DevicesCopy();
    if (!copy || !Engine::Get<KeyValueStore>().HasKey(copy->KeptOverKey())) return;
    Engine::Get<KeyValueStore>().DeleteKey(copy->KeptOverKey());
}

void DataPointSystem::CarryOutKeptChoiceWhenBack() {
    const auto copy = DevicesCopy();
    if (!copy) return;
    const Ref<DataPointSystem> self(this);
    _untilBack = copy->PersistFinished.Subscribe([self](bool reached, const std::string&) {
        if (!reached || !self) return;
        // Out of the provider's report, which this listener must not end from inside.
        Engine::Post([self] {
            if (!self || self->_isAliasing || !self->_untilBack) return;
            self->_untilBack = {};
            if (self->OwedKeptChoice()) MoveTheIdentityAgain(self).Forget();
        });
    });
}

Task<> DataPointSystem::ClearDataPointAlias() {
    const Ref<DataPointService> service = Core::GetService<DataPointService>();
    if (!service || !service->HasAlias(DATA_POINT_CONTAINER_NAME)) co_return;
    Trace("DataPoint Clear Alias");
    const TaskCompletionSource<bool> cleared;
    service->ClearAlias(DATA_POINT_CONTAINER_NAME, [cleared](bool success) { cleared.TrySetResult(success); });
    if (!co_await cleared.GetTask()) throw GameFlowErrorException(GameFlowErrors::DataPointAliasError);
    Trace("DataPoint Clear Alias - DONE");
}

bool DataPointSystem::HasAlias(const std::string& aliasingServiceKey) const {
    if (!Core::IsInitialized() || Core::IsDeinitializing()) return false;
    const Ref<DataPointService> service = Core::GetService<DataPointService>();
    return service && service->HasAlias(DATA_POINT_CONTAINER_NAME, aliasingServiceKey);
}

std::shared_ptr<DataPoints::CachedDataPointDataProvider> DataPointSystem::DevicesCopy() const {
    if (!ReadyDataService()) return nullptr;
    const Ref<DataPointService> service = Core::GetService<DataPointService>();
    return service ? std::dynamic_pointer_cast<DataPoints::CachedDataPointDataProvider>(
                         service->TryGetValidDataProvider(DATA_POINT_CONTAINER_NAME))
                   : nullptr;
}

bool DataPointSystem::ReachesTheService() const {
    const auto copy = DevicesCopy();
    return copy && copy->IsInitialized() && !copy->IsOffline();
}

bool DataPointSystem::HoldsThisDevicesCopy() const {
    const auto copy = DevicesCopy();
    return copy && !copy->CopyIsTheServers();
}

bool DataPointSystem::HoldsServersCopy() const {
    const auto copy = DevicesCopy();
    return copy && copy->CopyIsTheServers();
}

std::optional<bool> DataPointSystem::KeepsOwnSaveOverIt() const {
    const auto copy = DevicesCopy();
    const auto data = Core::Data().As<Data::DataService>();
    const std::shared_ptr<Data::DataContainer> container = data ? data->Container(DATA_POINT_CONTAINER_NAME) : nullptr;
    if (!copy || !copy->CopyIsTheServers() || !container) return std::nullopt;
    SaveSystem& saves = *Systems::Get<SaveSystem>();
    // The copy is the service's document: the device's side is the game's own save alone.
    const CloudContainerValues cloud(container);
    if (const std::vector<std::string_view> apart = MovedOn(saves, cloud, cloud, true); apart.empty()) {
        BridgeLog::LogWarning("Save check: the game's own save holds the cloud's progress",
                              LogMessageType::DATA_POINT_SYSTEM);
        return false;
    }
    const std::shared_ptr<Data::DataContainer> then = AgreedContainer(copy->DataPointId());
    if (!then) return std::nullopt;
    const auto agreed = std::dynamic_pointer_cast<DataPoints::DataPointDataProvider>(then->Provider());
    const CloudContainerValues agreedValues(then);
    const std::vector<std::string_view> here = MovedOn(saves, agreedValues, agreedValues, true);
    const std::vector<std::string_view> there = MovedOn(saves, agreedValues, cloud, false);
    const std::int64_t agreedAt = agreed && agreed->ResponseData() ? agreed->ResponseData()->lastUpdateTimestamp : 0;
    const std::int64_t cloudAt = copy->ResponseData() ? copy->ResponseData()->lastUpdateTimestamp : 0;
    BridgeLog::LogWarning(
        fmt::format("Save check: since this device last matched the cloud, its own save moved on in [{}] and the cloud "
                    "in [{}]{}",
                    fmt::join(here, ", "), fmt::join(there, ", "),
                    cloudAt > agreedAt ? "" : "; the cloud's document is not later than that one"),
        LogMessageType::DATA_POINT_SYSTEM);
    // As in a conflict: a cloud's document no later than the one agreed did not follow it.
    if (here.empty() && cloudAt > agreedAt) return false;
    if (there.empty()) return true;
    return std::nullopt;
}

Task<bool> DataPointSystem::AsksToKeepOwnSaveOverIt() {
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    const TaskCompletionSource<bool> chosen;
    SaveConflictWindowData window;
    const std::string& companyKey = saves->GetFullKey(PrefsKeysEnum::CompanyMain);
    const std::string& inventoryKey = saves->GetFullKey(PrefsKeysEnum::PlayerInventory);
    window.RemoteSave = StringProperty(companyKey);
    window.RemoteGold = GoldOf(StringProperty(inventoryKey));
    window.LocalSave = KeptText(window.RemoteSave, companyKey);
    window.LocalGold = GoldOf(KeptText(StringProperty(inventoryKey), inventoryKey));
    window.UseLocalCallback = [chosen] { chosen.TrySetResult(true); };
    window.UseRemoteCallback = [chosen] { chosen.TrySetResult(false); };
    BridgeLog::LogWarning("Save check: both saves moved on; the player decides", LogMessageType::DATA_POINT_SYSTEM);
    OpenWindowCommand<SaveConflictWindow, SaveConflictWindowData>(window, {.forceShow = true}).Execute();
    co_return co_await chosen.GetTask();
}

std::string DataPointSystem::StringProperty(const std::string& key) const {
    const std::optional<KeyValueStore::Value> value = GetProperty(key);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string();
}

void DataPointSystem::CopyIsThisDevicesAgain(bool gameTookIt) {
    if (const auto copy = DevicesCopy()) copy->CopyIsThisDevicesAgain(gameTookIt);
}

std::string DataPointSystem::GetUserId() const {
    if (!Core::IsInitialized() || Core::IsDeinitializing()) return UnassignedId;
    const Task<std::string> id = Systems::Get<PlayfabNetworkSystem>()->GetProfileId();
    return id.IsSucceeded() && !id.Result().empty() ? id.Result() : UnassignedId;
}

void DataPointSystem::HandleDataConflict(const std::shared_ptr<Data::DataConflict>& conflict) {
    BridgeLog::LogWarning("Conflict detected", LogMessageType::DATA_POINT_SYSTEM);
    const auto found = conflict->DataContainersConflicts().find(DATA_POINT_CONTAINER_NAME);
    // Another container's conflict is somebody else's to decide.
    if (found == conflict->DataContainersConflicts().end()) return;
    const std::shared_ptr<Data::DataContainerConflict> container = found->second;
    // A refused keep that no conflict followed at once (the cloud's save read alike, say) says nothing later.
    const auto copy = DevicesCopy();
    const bool keepRefused = std::exchange(_keepRefused, false) && copy && copy->LastPushWasBlocked();
    const auto letGo = std::exchange(_cloudSideLetGo, {});
    const CloudContainerValues remote(conflict->GetAlternativeReadOnlyDataContainer(DATA_POINT_CONTAINER_NAME));
    const CloudContainerValues local(conflict->GetCurrentReadOnlyDataContainer(DATA_POINT_CONTAINER_NAME));
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    const std::string& companyKey = saves->GetFullKey(PrefsKeysEnum::CompanyMain);
    const std::string& inventoryKey = saves->GetFullKey(PrefsKeysEnum::PlayerInventory);
    const std::string remoteSave = remote.GetText(companyKey);
    const std::string localSave = LocalText(local, companyKey);

    const auto current = conflict->GetCurrentReadOnlyDataContainer(DATA_POINT_CONTAINER_NAME);
    const auto alternative = conflict->GetAlternativeReadOnlyDataContainer(DATA_POINT_CONTAINER_NAME);
    const std::optional<OtherDocument> cloud = CloudDocumentOf(*conflict);
    const Ref<DataPointSystem> self(this);
    const auto useLocal = [self, cloud, container, current, alternative] {
        if (self) self->_keptOver = cloud;
        EventsManager::SendEvent(ResolveConflictGameEvent{.UseAlternate = false});
        OwedTimeBecomesWelcomeBacks();
        KeepPurchasesOfTheCloud(CloudContainerValues(current), CloudContainerValues(alternative));
        KeepDevicesOfTheCloud(CloudContainerValues(alternative));
        container->UseCurrentData();
    };
    const auto useRemote = [self, container, current, alternative] {
        if (self) {
            self->_takingCloudData = true;
            self->_ownSaveBeforeTake = std::make_shared<OwnSaveBeforeTake>();
        }
        // The game's own save and the copy take the cloud's side in one write, or neither does: a disk with room for
        // the first and not the second would leave the next launch the cloud's club over this device's copy.
        const Subscription whole = Engine::Get<KeyValueStore>().Hold();
        // The cloud's values reach the device's save before the reload, so no later save of the old data wins; with
        // them what this device was paid for and the cloud's save lacks, which the reload grants.
        const PurchasesKept values(CloudContainerValues(alternative),
                                   PurchasesOfThisDevice(CloudContainerValues(current)));
        Systems::Get<SaveSystem>()->OverrideLocalData(&values);
        if (const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>()) flow->AvoidNextGamePlaySave();
        container->UseAlternativeData();
    };
    // This device's side is played where either its copy or what keeping it leaves is: a purchase or a claim that only
    // the game's own save holds yet is progress too.
    const std::string keptSave = KeptText(local.GetText(companyKey), companyKey);
    const std::string keptInventory = KeptText(local.GetText(inventoryKey), inventoryKey);
    const bool playedHere =
        HoldsPlayedCompany(localSave, LocalText(local, inventoryKey)) || HoldsPlayedCompany(keptSave, keptInventory);
    if (remoteSave.empty()) {
        // A document that holds no company yet is another device's that has not uploaded its first save, and it may
        // be playing on it now: a device with nothing to lose leaves the identity with it, or the two would play on
        // two documents without ever meeting.
        if (!playedHere) {
            BridgeLog::LogWarning("Conflict auto resolve: remote data", LogMessageType::DATA_POINT_SYSTEM);
            return useRemote();
        }
        BridgeLog::LogWarning("Conflict auto resolve: local data", LogMessageType::DATA_POINT_SYSTEM);
        return useLocal();
    }
    // The player kept this device's side over that document before, and the service could not be reached to carry
    // it out: the choice stands while that document is as it was then. Saved since, it holds progress the player has
    // not seen.
    const std::optional<OtherDocument> owed = cloud ? OwedKeptChoice() : std::nullopt;
    if (owed && owed->dataPointId == cloud->dataPointId) {
        if (owed == cloud) {
            BridgeLog::LogWarning("Conflict auto resolve: local data, as the player chose before",
                                  LogMessageType::DATA_POINT_SYSTEM);
            return useLocal();
        }
        BridgeLog::LogWarning("Conflict: the cloud's save changed since the player kept this device's",
                              LogMessageType::DATA_POINT_SYSTEM);
        ForgetKeptChoice();
    }
    // A company that nobody played gives way as none does; this device's first, so that of two such the identity
    // stays with the document that it leads to.
    if (!playedHere) {
        BridgeLog::LogWarning("Conflict auto resolve: remote data", LogMessageType::DATA_POINT_SYSTEM);
        return useRemote();
    }
    if (!HoldsPlayedCompany(remoteSave, remote.GetText(inventoryKey))) {
        BridgeLog::LogWarning("Conflict auto resolve: local data", LogMessageType::DATA_POINT_SYSTEM);
        return useLocal();
    }
    // The other device took this one's save, say, and only wrote its marks at its start: taking the cloud's shows the
    // player nothing new, and writes nothing of the other device over (its id among the devices, above all).
    const std::vector<std::string_view> differing = DifferOnScreen(*saves, local, remote);
    if (differing.empty()) {
        BridgeLog::LogWarning("Conflict auto resolve: the same save on both sides", LogMessageType::DATA_POINT_SYSTEM);
        // In play the club on the screen is already what the cloud's would show: it plays on, with the other device's
        // marks and purchases taken in, rather than start again to the same. At a start the loading screen covers
        // the restart.
        const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
        if (sites && sites->CurrentAssemblyCompany()) return useLocal();
        return useRemote();
    }
    // The cloud's club is this device's own earlier save, which the other device took and sent up again with nothing
    // but its marks: this device played on from it, and keeping its side drops nothing. Asking would put a choice to
    // the player that was made already, or needs none.
    if (differing.size() == 1 && differing.front() == PrefsKeys::Name(PrefsKeysEnum::CompanyMain) &&
        OwnEarlierClub(remoteSave, keptSave)) {
        BridgeLog::LogWarning("Conflict auto resolve: local data, the cloud's club being this device's earlier save",
                              LogMessageType::DATA_POINT_SYSTEM);
        return useLocal();
    }
    // The cloud's save shows nothing that this device did not hold when the two last agreed: another device loaded
    // that save and sent it up again with its own marks, having played none of it (a first launch that took it, say).
    // Only this side moved on since; keeping it drops nothing, and the question would have a single answer.
    if (cloud && ShowsNothingPastTheLastAgreedSave(*saves, remote, cloud->dataPointId)) {
        BridgeLog::LogWarning(
            "Conflict auto resolve: local data, the cloud's save showing nothing past the one that this device last "
            "held alike with it",
            LogMessageType::DATA_POINT_SYSTEM);
        return useLocal();
    }
    // The player kept this device's side a moment ago, and the other device saved before it went up, with nothing on
    // screen that the player did not see in the side let go of (a save as that device paused, or one of its marks
    // alone): the choice stands, and goes up again. Only a save that shows more is asked about.
    if (keepRefused && ShownOnScreen(*saves, remote) == letGo) {
        BridgeLog::LogWarning(
            "Conflict auto resolve: local data, as the player chose: the cloud's later save shows "
            "nothing that the player did not see",
            LogMessageType::DATA_POINT_SYSTEM);
        _playerKeepsThisDevice = true;
        _cloudSideLetGo = letGo;
        return useLocal();
    }
    // When each side was saved tells one conflict from the next in the log.
    const auto savedAt = [](const std::string& company) {
        const std::optional<PartialCompanyJson> read = PartialCompanyJson::Parse(company);
        return read ? read->LastSaveTime.ToString("HH:mm:ss") : std::string("?");
    };
    BridgeLog::LogWarning(
        fmt::format("Conflict: the two sides differ in [{}] (this device's club saved at {}, the "
                    "cloud's at {})",
                    fmt::join(differing, ", "), savedAt(KeptText(localSave, companyKey)), savedAt(remoteSave)),
        LogMessageType::DATA_POINT_SYSTEM);
    // Both sides were played and differ, if only in what a club left running earned: the player chooses, seeing what
    // each side would lose.
    SaveConflictWindowData window;
    window.RemoteSave = remoteSave;
    window.RemoteSaveContainer = alternative;
    window.RemoteGold = GoldOf(remote.GetText(inventoryKey));
    window.KeepRefused = keepRefused;
    window.UseLocalCallback = [self, useLocal, alternative] {
        if (self) {
            self->_playerKeepsThisDevice = true;
            self->_cloudSideLetGo = ShownOnScreen(*Systems::Get<SaveSystem>(), CloudContainerValues(alternative));
        }
        KeepAsItStands(useLocal).Forget();
    };
    window.UseRemoteCallback = useRemote;
    AskWhenFree(std::move(window), [companyCopy = local.GetText(companyKey),
                                    inventoryCopy = local.GetText(inventoryKey), companyKey,
                                    inventoryKey](SaveConflictWindowData& shown) {
        shown.LocalSave = KeptText(companyCopy, companyKey);
        shown.LocalGold = GoldOf(KeptText(inventoryCopy, inventoryKey));
        // The club plays on behind the window: this side follows it.
        shown.LocalFollowsTheClub = true;
    }).Forget();
}

void DataPointSystem::HandlerDataConflictResolution(const std::shared_ptr<Data::DataConflictResolutionStatus>& status) {
    Trace(fmt::format("DataConflictResolutionFinished success: {} restart required: {}", status->IsSuccessful(),
                      status->IsCoreRestartRequired()),
          LogMessageType::GENERAL);
    const std::string* error =
        status->IsSuccessful() ? nullptr : status->GetDataContainerConflictResolutionError(DATA_POINT_CONTAINER_NAME);
    const std::optional<OtherDocument> kept = std::exchange(_keptOver, std::nullopt);
    if (kept && !error) RefusedSaveWentUp();
    _refusedSaveWaits = false;
    const bool playerKept = std::exchange(_playerKeepsThisDevice, false);
    // A keep that went up settles what was owed, but for a move of the identity that a keep over this device's own
    // document does not make.
    const std::optional<OtherDocument> owed = kept ? OwedKeptChoice() : std::nullopt;
    const bool identityStillOwed = kept && IsThisDevicesDocument(*kept) && owed && !IsThisDevicesDocument(*owed);
    if (kept && !error && !identityStillOwed) ForgetKeptChoice();
    if (kept && error && *error == DataPoints::Aliasing::DataPointAliasing::AssignFailedUnreachable) {
        // The player's choice is not lost with the connection: it is owed, as a save is.
        BridgeLog::LogWarning(*error +
                                  " This device's save is kept, and the cloud save follows it once the service "
                                  "is back.",
                              LogMessageType::GAME_FLOW);
        OweKeptChoice(*kept);
    } else if (error) {
        // Another device saved between this one's read and its push of its own side: the service kept that save, as
        // it should, and the copy reads it at once, for the player to choose again with it. No fault of the game.
        const auto copy = DevicesCopy();
        if (copy && copy->LastPushWasBlocked()) {
            BridgeLog::LogWarning(*error + " Another device saved meanwhile: the player is asked again with its save.",
                                  LogMessageType::GAME_FLOW);
            _keepRefused = playerKept;
            WatchTheReadAfterRefusal().Forget();
        } else {
            BridgeLog::LogError(*error, LogMessageType::GAME_FLOW);
            // The push of the side kept never reached the service: the choice is owed as that side is, and not put to
            // the player again while the cloud's save stays the one that it was made over.
            if (kept && copy && copy->LastPushMissedTheService() && IsThisDevicesDocument(*kept)) OweKeptChoice(*kept);
        }
    }
    // A keep at a start sends the copy as the start found it, the container not being up for what was saved while the
    // player chose: the club as the screen shows it goes up now, rather than with a save after the welcome back.
    if (playerKept && !error) SendUpAsItStands().Forget();
    // Taking the cloud's save failed on its way to the disk (a full one, say): the game plays on with this device's
    // progress. Its own save is put back as it was, and saved again as the club is left, so that nothing of the
    // cloud's is loaded in its place later; the next save that meets the cloud's asks again. The player hears why.
    const std::shared_ptr<const ICloudValues> ownSave = std::exchange(_ownSaveBeforeTake, nullptr);
    if (_takingCloudData && error && !status->IsCoreRestartRequired()) {
        BridgeLog::LogWarning("Taking the cloud's save failed: the game plays on with this device's",
                              LogMessageType::DATA_POINT_SYSTEM);
        if (ownSave) Systems::Get<SaveSystem>()->OverrideLocalData(ownSave.get());
        if (const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>()) flow->KeepNextGamePlaySave();
        if (!Application::IsQuitting()) OpenToastCommand::OfKey("cloud_take_failed").Execute();
    }
    // The cloud's side is taken once it is on the disk, and only then is it told: those who forget what this device
    // held (the season pass's record, the time away owed) must not where the take came to nothing.
    if (_takingCloudData && !error) EventsManager::SendEvent(ResolveConflictGameEvent{.UseAlternate = true});
    if (status->IsCoreRestartRequired()) return RestartForCloudData();
    _takingCloudData = false;
    // The club plays on: what it waited to greet the player with comes now, the take that failed included.
    if (const Ref<MessagingSystem> messages = Systems::Find<MessagingSystem>()) messages->TriggerNextMessage();
}

bool DataPointSystem::IsDecidingTheSave() const {
    if (_takingCloudData || _readingAfterRefusal) return true;
    const Ref<Data::IDataService> data = Core::Data();
    return data && data->IsConflictOpen();
}

Task<> DataPointSystem::SendUpAsItStands() {
    const Ref<DataPointSystem> self(this);
    if (const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>()) {
        try {
            co_await flow->SaveCarryingWhatIsHeldAsync().SuppressCancellation();
        } catch (const std::exception& error) {
            co_return BridgeLog::LogError(fmt::format("The save after the keep failed: {}", error.what()),
                                          LogMessageType::DATA_POINT_SYSTEM);
        }
    }
    if (self) SaveDataPointNow();
}

Task<> DataPointSystem::WatchTheReadAfterRefusal() {
    _readingAfterRefusal = true;
    const Ref<DataPointSystem> self(this);
    // The copy starts its read as the resolution's report returns; a conflict that the read finds is open by the time
    // the read ends.
    co_await NextFrame();
    co_await WaitUntil([] {
        const Ref<DataPointService> service = Core::GetService<DataPointService>();
        const auto copy =
            service ? service->GetDataProvider<DataPoints::DataPointDataProvider>(DATA_POINT_CONTAINER_NAME) : nullptr;
        return !copy || !copy->IsReading();
    });
    if (self) _readingAfterRefusal = false;
}

void DataPointSystem::UploadWasRefused(int code) {
    if (code == DataPoints::UpdateBlockedByServer) {
        // Another device saved since this one last read the cloud. The conflict is met at once, not at the next save
        // minutes later: the copy goes again, reads the cloud's save first, and the player is asked where both were
        // played.
        BridgeLog::LogWarning("The cloud holds another device's later save: this device's is set against it now",
                              LogMessageType::DATA_POINT_SYSTEM);
        _refusedSaveWaits = true;
        const Ref<DataPointSystem> self(this);
        Engine::Post([self] {
            if (self) self->SaveDataPointNow();
        });
        return;
    }
    BridgeLog::LogWarning(fmt::format("The cloud refused this device's save ({}): it is on this device only", code),
                          LogMessageType::DATA_POINT_SYSTEM);
    if (!Application::IsQuitting()) OpenToastCommand::OfKey("cloud_save_refused").Execute();
}

void DataPointSystem::RefusedSaveWentUp() {
    // The read that follows a refusal settles it without a word where the cloud's later save was one that this device
    // had sent itself, or showed nothing that it lacked: the log says where the refused progress went.
    if (!std::exchange(_refusedSaveWaits, false)) return;
    BridgeLog::LogWarning(
        "The save that the cloud refused went up once its later save was read: this device's progress "
        "is in the cloud",
        LogMessageType::DATA_POINT_SYSTEM);
}

std::shared_ptr<Data::DataContainer> DataPointSystem::AgreedContainer(const std::string& dataPointId) const {
    const auto copy = DevicesCopy();
    const auto data = Core::Data().As<Data::DataService>();
    const std::shared_ptr<Data::DataContainer> container = data ? data->Container(DATA_POINT_CONTAINER_NAME) : nullptr;
    const std::shared_ptr<DataPoints::DataPointDataProvider> agreed =
        copy && container ? copy->AgreedDocument(dataPointId) : nullptr;
    const std::shared_ptr<Data::DataContainer> then = agreed ? container->CreateSibling(agreed) : nullptr;
    if (!then) return nullptr;
    then->Initialize(true, {});
    return then->IsInitialized() ? then : nullptr;
}

bool DataPointSystem::ShowsNothingPastTheLastAgreedSave(SaveSystem& saves, const CloudContainerValues& cloud,
                                                        const std::string& dataPointId) const {
    const std::shared_ptr<Data::DataContainer> then = AgreedContainer(dataPointId);
    return then && ShownOnScreen(saves, CloudContainerValues(then)) == ShownOnScreen(saves, cloud);
}

void DataPointSystem::RestartForCloudData() {
    // The data in memory is the device's old copy: it must not be saved over the cloud's. An alias assignment that
    // waits for its answer restarts by itself.
    if (const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>()) flow->SetIsSavingEnabled(false);
    if (_isAliasing || _restartStarted) return;
    _restartStarted = true;
    BridgeLog::Log("Preload Restart Triggered", LogMessageType::GAME_FLOW);
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    Engine::Post([flow] {
        Core::Deinitialize([flow] {
            Engine::Post([flow] {
                if (!flow) return;
                // The systems that keep progress of their own in memory (the season pass, the free rewards' timers,
                // the tutorial...) start again from the cloud's data, or they would save this device's over it.
                flow->OnProgressReset();
                // A save put off meanwhile (by a rank-up's show, say) would write the old game over the cloud's the
                // moment saving comes back, and the player would be asked again.
                flow->DropOwedSave();
                flow->SetIsSavingEnabled(true);
                flow->Preload();
            });
        });
    });
}

std::optional<KeyValueStore::Value> DataPointSystem::GetProperty(const std::string& key) const {
    const Ref<Data::IDataService> data = ReadyDataService();
    if (!data || !data->ContainsPropertyKey(key)) return std::nullopt;
    const Data::PropertyValueType* type = data->GetPropertyValueType(key);
    if (!type) return std::nullopt;
    if (type->name == Data::PropertyValueType::Of<int>().name)
        return KeyValueStore::Value(data->GetProperty<int>(key, 0, DATA_POINT_CONTAINER_NAME)->Value());
    if (type->name == Data::PropertyValueType::Of<float>().name)
        return KeyValueStore::Value(data->GetProperty<float>(key, 0, DATA_POINT_CONTAINER_NAME)->Value());
    if (type->name == Data::PropertyValueType::Of<std::string>().name)
        return KeyValueStore::Value(data->GetProperty<std::string>(key, "", DATA_POINT_CONTAINER_NAME)->Value());
    return std::nullopt;
}

void DataPointSystem::SaveData(const std::string& key, const KeyValueStore::Value& value) {
    const Ref<Data::IDataService> data = ReadyDataService();
    if (!data) return;
    std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if (const auto property = CloudProperty<T>(*data, key)) {
                property->SetValue(typed);
            } else {
                BridgeLog::LogError("Online property you are trying to save is null, key: " + key,
                                    LogMessageType::FILELOADING);
            }
        },
        value);
}

Task<> DataPointSystem::ClearKeysAsync(std::vector<std::string> keys) {
    const Ref<Data::IDataService> data = DataService();
    if (!data) co_return;
    std::erase_if(keys, [&data](const std::string& key) { return !data->ContainsPropertyKey(key); });
    const TaskCompletionSource<> deleted;
    // At once: a restart that follows (a reset of the progress, say) must not load the keys again from the cloud's
    // copy.
    data->DeleteProperties(keys, true, [deleted](const Data::DataResult&) { deleted.TrySetResult(); });
    co_await deleted.GetTask();
}

void DataPointSystem::ClearData(std::function<void(bool success)> callback) {
    const Ref<Data::IDataService> data = DataService();
    if (!data) {
        if (callback) callback(false);
        return;
    }
    data->ClearAndReinitialize(DATA_POINT_CONTAINER_NAME, std::move(callback));
}

void DataPointSystem::SaveDataPoint() {
    if (_savingDataPoint) return;
    _savingDataPoint = true;
    const Ref<DataPointSystem> self(this);
    Engine::Post([self] {
        if (!self) return;
        if (const Ref<Data::IDataService> data = self->ReadyDataService()) data->Save(DATA_POINT_CONTAINER_NAME);
        self->_savingDataPoint = false;
    });
}

void DataPointSystem::SaveDataPointNow() {
    if (const Ref<Data::IDataService> data = ReadyDataService()) data->SaveImmediately(DATA_POINT_CONTAINER_NAME);
}

template <class T>
std::shared_ptr<SmartProperty<T>> DataPointSystem::GetPropertySafe(const std::string& key) const {
    const Ref<Data::IDataService> data = DataService();
    return data ? CloudProperty<T>(*data, key) : nullptr;
}

template std::shared_ptr<SmartProperty<int>> DataPointSystem::GetPropertySafe<int>(const std::string&) const;
template std::shared_ptr<SmartProperty<float>> DataPointSystem::GetPropertySafe<float>(const std::string&) const;
template std::shared_ptr<SmartProperty<std::string>> DataPointSystem::GetPropertySafe<std::string>(
    const std::string&) const;

bool DataPointSystem::PropertyExist(const std::string& key) const {
    const Ref<Data::IDataService> data = DataService();
    return data && data->ContainsPropertyKey(key);
}

void DataPointSystem::ClearKey(const std::string& key) {
    if (const Ref<Data::IDataService> data = DataService()) data->DeleteProperty(key);
}

Task<> DataPointSystem::ClearKeyAsync(std::string key) {
    const Ref<Data::IDataService> data = DataService();
    if (!data || !data->ContainsPropertyKey(key)) co_return;
    const TaskCompletionSource<> deleted;
    data->DeletePropertyAndSave(key, [deleted](const Data::DataResult&) { deleted.TrySetResult(); });
    co_await deleted.GetTask();
}

void DataPointSystem::SaveAllImmediately() {
    if (const Ref<Data::IDataService> data = DataService()) data->SaveAllImmediately();
}

void DataPointSystem::SavePropertyImmediately(const std::string& key) {
    if (const Ref<Data::IDataService> data = DataService()) data->SaveProperty(key, true, {});
}

Task<> DataPointSystem::SaveDataPointTask() {
    const Ref<Data::IDataService> data = DataService();
    if (!data) throw GameFlowErrorException(GameFlowErrors::DataPointSaveError);
    const TaskCompletionSource<bool> saved;
    data->Save(DATA_POINT_CONTAINER_NAME, false, [saved](const std::string& key, const Data::DataResult& result) {
        if (key == DATA_POINT_CONTAINER_NAME) saved.TrySetResult(result->IsSuccess());
    });
    if (!co_await saved.GetTask()) throw GameFlowErrorException(GameFlowErrors::DataPointSaveError);
}

Task<> DataPointSystem::SaveContainer(std::string containerKey) {
    const Ref<Data::IDataService> data = DataService();
    if (!data) throw GameFlowErrorException(GameFlowErrors::DataPointSaveError);
    Trace("DataPoint - saving container: " + containerKey);
    const TaskCompletionSource<bool> saved;
    DisposableGroup reports;
    reports += data->SavingContainerSucceeded().Subscribe([saved, containerKey](const std::string& key) {
        if (key == containerKey) saved.TrySetResult(true);
    });
    reports += data->SavingContainerFailed().Subscribe([saved, containerKey](const std::string& key) {
        if (key == containerKey) saved.TrySetResult(false);
    });
    data->Save(containerKey);
    const bool succeeded = co_await saved.GetTask();
    reports.Clear();
    Trace((succeeded ? "DataPoint - saving container Success " : "DataPoint - saving container Fail ") + containerKey);
    if (!succeeded) throw GameFlowErrorException(GameFlowErrors::DataPointSaveError);
}
