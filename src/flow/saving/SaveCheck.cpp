#include "flow/saving/SaveCheck.h"

#include <stdexcept>

#include "economy/company/PartialCompanyJson.h"
#include "economy/inventory/PlayerInventory.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/ICloudMirror.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"

namespace {

void Trace(std::string_view message) { BridgeLog::Log(message, LogMessageType::FILELOADING); }

std::string RemoteCopy(const SaveSystem& saves, const std::string& key) {
    const Ref<ICloudMirror> cloud = saves.CloudMirror();
    const std::optional<KeyValueStore::Value> value = cloud ? cloud->GetProperty(key) : std::nullopt;
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : "";
}

bool HoldsThisDevicesCopy(const SaveSystem& saves) {
    const Ref<ICloudMirror> cloud = saves.CloudMirror();
    return cloud && cloud->HoldsThisDevicesCopy();
}

std::optional<PartialCompanyJson> Inspect(std::string_view side, const std::string& json) {
    std::optional<PartialCompanyJson> company = PartialCompanyJson::Parse(json);
    if (company) Trace(fmt::format("Save date compare {} json:\n{}", side, company->GetLogString()));
    return company;
}

// Whichever save gives way to the other, what it was paid for and the other lacks goes on to the one kept, owed until
// the game grants it.
void OwePurchasesOfTheCloudsCopy(SaveSystem& saves) {
    const std::string& key = saves.GetFullKey(PrefsKeysEnum::PlayerInventory);
    int owed = 0;
    const std::string own = LocalSaveStore().LoadSerialized(key);
    const std::string kept =
        PlayerInventory::OwingWhatItLacks(own, PlayerInventory::PurchasesIn(RemoteCopy(saves, key)), owed);
    if (owed == 0) return;
    Trace(fmt::format("The game's own save owes {} purchase(s) of the cloud's copy", owed));
    LocalSaveStore().SaveSerialized(key, PrefsTypeEnum::Inventory, kept);
}

void OwePurchasesOfTheOwnSave(SaveSystem& saves) {
    const Ref<ICloudMirror> cloud = saves.CloudMirror();
    const std::string& key = saves.GetFullKey(PrefsKeysEnum::PlayerInventory);
    int owed = 0;
    const std::string kept = PlayerInventory::OwingWhatItLacks(
        RemoteCopy(saves, key), PlayerInventory::PurchasesIn(LocalSaveStore().LoadSerialized(key)), owed);
    if (!cloud || owed == 0) return;
    // Into the copy, which the game's own save is then written from in one go.
    Trace(fmt::format("The cloud's copy owes {} purchase(s) of the game's own save", owed));
    cloud->SaveData(key, kept);
}

}  // namespace

Task<> SaveCheck::Run() {
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    const Ref<ICloudMirror> cloud = saves->CloudMirror();
    const std::string key = saves->GetFullKey(PrefsKeysEnum::CompanyMain);
    const std::string remote = RemoteCopy(*saves, key);
    std::string local;
    // A copy that came from the service stays marked so until one of these has made the two saves alike: a game ended
    // before that decides as this start did at its next.
    const auto useLocal = [&](std::string_view why) {
        OwePurchasesOfTheCloudsCopy(*saves);
        saves->OverrideRemoteData();
        Trace(why);
        if (cloud) cloud->CopyIsThisDevicesAgain(false);
    };
    const auto useRemote = [&](std::string_view why) {
        OwePurchasesOfTheOwnSave(*saves);
        saves->OverrideLocalData();
        Trace(why);
        if (cloud) cloud->CopyIsThisDevicesAgain(true);
    };

    if (!LocalSaveStore().LoadString(key, local)) {
        if (remote.empty()) co_return Trace("No Local or remote data exists");
        co_return useRemote("No Local save with a pre existing Remote save");
    }
    if (remote.empty()) co_return useLocal("Local Save with no connected remote save");
    const bool whole = PartialCompanyJson::Parse(local).has_value();
    // The copy is written from the game's own save, never ahead of it: whatever the clocks stamped on the two (a launch
    // offline on a clock days ahead, the next on the service's), the game's own save is the later one.
    if (HoldsThisDevicesCopy(*saves) && whole)
        co_return useLocal("Local save and this device's copy of the remote save exist - using local");
    // The service's document in place of a copy that could not be read: the side that moved on since the two last
    // matched wins when only one did, whatever the clocks stamped, and the player decides when both did.
    if (cloud && cloud->HoldsServersCopy() && whole) {
        std::optional<bool> keep = cloud->KeepsOwnSaveOverIt();
        const bool asked = !keep;
        if (asked) keep = co_await cloud->AsksToKeepOwnSaveOverIt();
        if (*keep)
            co_return useLocal(asked ? "Local save chosen over the remote save - using local"
                                     : "Local save moved on since it last matched the remote save - using local");
        co_return useRemote(asked ? "Remote save chosen over the local save - using remote"
                                  : "Remote save moved on since the local save last matched it - using remote");
    }
    if (IsLocalSaveNewerDateCheck(local, remote)) co_return useLocal("Local and remote save exist - using local");
    useRemote("Local and remote save exist - using remote");
}

bool SaveCheck::IsLocalSaveNewerDateCheck(const std::string& localSaveJson, const std::string& remoteSaveJson) {
    const std::optional<PartialCompanyJson> local = Inspect("local", localSaveJson);
    if (!local) {
        // The cloud copy takes its place, and the damaged one is kept aside.
        if (const Ref<SaveSystem> saves = Systems::Find<SaveSystem>())
            saves->SetAsideUnreadable(PrefsKeysEnum::CompanyMain, std::runtime_error("the local copy does not parse"));
        return false;
    }
    const std::optional<PartialCompanyJson> remote = Inspect("remote", remoteSaveJson);
    if (!remote)
        BridgeLog::LogError(fmt::format("The remote save cannot be read:\n{}", remoteSaveJson),
                            LogMessageType::FILELOADING);
    return !remote || local->LastSaveTime >= remote->LastSaveTime;
}
