#include "flow/saving/SaveCheck.h"

#include <stdexcept>

#include "economy/company/PartialCompanyJson.h"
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

}  // namespace

void SaveCheck::Run() {
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    const std::string key = saves->GetFullKey(PrefsKeysEnum::CompanyMain);
    const std::string remote = RemoteCopy(*saves, key);
    std::string local;

    if (!LocalSaveStore().LoadString(key, local)) {
        if (remote.empty()) return Trace("No Local or remote data exists");
        Trace("No Local save with a pre existing Remote save");
        saves->OverrideLocalData();
    } else if (remote.empty()) {
        Trace("Local Save with no connected remote save");
        saves->OverrideRemoteData();
    } else if (HoldsThisDevicesCopy(*saves) && PartialCompanyJson::Parse(local)) {
        // The copy is written from the game's own save, never ahead of it: whatever the clocks stamped on the two (a
        // launch offline on a clock days ahead, the next on the service's), the game's own save is the later one.
        saves->OverrideRemoteData();
        Trace("Local save and this device's copy of the remote save exist - using local");
    } else if (IsLocalSaveNewerDateCheck(local, remote)) {
        saves->OverrideRemoteData();
        Trace("Local and remote save exist - using local");
    } else {
        saves->OverrideLocalData();
        Trace("Local and remote save exist - using remote");
    }
    // Either side now holds what the other does. A copy that came from the service stays marked so until here: a game
    // ended before this point decides as this start did at its next.
    if (const Ref<ICloudMirror> cloud = saves->CloudMirror()) cloud->CopyIsThisDevicesAgain();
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
