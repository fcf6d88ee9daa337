/*
 * Keeps the device-clock switch and its offset in the local store, describes the settings'
 * switches for reflection, and classes the device by its memory. The switch is read from the store
 * once and then remembered, while the offset is read afresh on each call.
 */
#include "config/DebugSettings.h"

#include "engine/app/Application.h"
#include "save/SaveSettings.h"

namespace {

constexpr int LowMemoryMegabytes = 1500;
// These two go straight to the local store, so that they never reach the cloud.
std::string DeviceTimeKey() { return std::string(PrefsKeys::Name(PrefsKeysEnum::UseDeviceTime)); }
std::string OffsetKey() { return std::string(PrefsKeys::Name(PrefsKeysEnum::UseDeviceTimeServerOffsetInSeconds)); }

}  // namespace

DESCRIBE(DebugSettings) {
    type.Base<ASetting>()
        .Field("enableConsoleOnStart", &DebugSettings::enableConsoleOnStart)
        .Field("enableTesterGUI", &DebugSettings::enableTesterGUI)
        .Field("storeSingedIn", &DebugSettings::storeSingedIn)
        .Field("manualTrainControl", &DebugSettings::manualTrainControl)
        .Field("disableToasts", &DebugSettings::disableToasts)
        .Field("updateDeltaTime", &DebugSettings::updateDeltaTime);
}

// An empty optional means not read yet; a missing key leaves the 0 set here, so the switch starts
// off.
bool DebugSettings::UseDeviceTime() {
    if (!_useDeviceTime) {
        int stored = 0;
        LocalSaveStore().LoadInt(DeviceTimeKey(), stored);
        _useDeviceTime = stored > 0;
    }
    return *_useDeviceTime;
}

// Memory and store are set together, so that UseDeviceTime answers with the new value at once.
void DebugSettings::SetUseDeviceTime(bool use) {
    _useDeviceTime = use;
    LocalSaveStore().SaveInt(DeviceTimeKey(), PrefsTypeEnum::Setting, use);
}

float DebugSettings::TimeServerOffsetInSeconds() const {
    float seconds = 0;
    LocalSaveStore().LoadFloat(OffsetKey(), seconds);
    return seconds;
}

void DebugSettings::SetTimeServerOffsetInSeconds(float seconds) {
    LocalSaveStore().SaveFloat(OffsetKey(), PrefsTypeEnum::Setting, seconds);
}

// The limit itself is not low: 1499 MB counts as low, 1500 MB does not.
bool DebugSettings::IsLowMemoryDevice() { return Application::SystemMemoryMegabytes() < LowMemoryMegabytes; }
