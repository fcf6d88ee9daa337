#include "flow/saving/UserDeviceInspector.h"

#include "backend/time/TimeSystem.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "events/SerializableDateTime.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "platform/Device.h"
#include "save/SaveSystem.h"

namespace {

using DeviceList = std::map<std::string, SerializableDateTime>;

// A damaged list must not stand in the way of the save that asks for it.
DeviceList LoadDevicesUsedSince(DateTime oldest) {
    try {
        DeviceList devices;
        Systems::Get<SaveSystem>()->Load(PrefsKeysEnum::LastUsedDeviceIdList, devices);
        // Each of them logs in with its id alone, as this device does: none of them may reach a log in full.
        for (const auto& [id, lastUsed] : devices) EngineLog::Conceal(id);
        std::erase_if(devices, [oldest](const auto& device) { return device.second.AsDateTime() < oldest; });
        return devices;
    } catch (const std::exception& error) {
        Systems::Get<SaveSystem>()->SetAsideUnreadable(PrefsKeysEnum::LastUsedDeviceIdList, error);
        return {};
    }
}

}  // namespace

int UserDeviceInspector::GetLastTimeLoggedDeviceCount() {
    const DateTime now = Systems::Get<TimeSystem>()->GetCurrentTime();
    DeviceList devices = LoadDevicesUsedSince(now.AddDays(-MAX_TIME_SINCE_LAST_LOGIN_IN_DAYS));
    devices[Device::UniqueIdentifier()] = SerializableDateTime(now);

    const std::string json = SavedJson::Write(devices);
    BridgeLog::Log(fmt::format("Save _lastLogedDevices: {} ", json), LogMessageType::DATA_POINT_SYSTEM);
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::LastUsedDeviceIdList, PrefsTypeEnum::Account, json);
    return static_cast<int>(devices.size());
}
