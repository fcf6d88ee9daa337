/*
 * Turns the upload reports of one cloud copy into a single toast per outage. A missed upload shows
 * the toast and sets a flag, which falls again when an upload finishes having reached the service.
 */
#include "backend/game/CloudReachNotice.h"

#include "backend/game/NetworkSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/net/ServiceAddress.h"
#include "framework/log/BridgeLog.h"
#include "platform/Device.h"
#include "sdk/datapoints/CachedDataPointDataProvider.h"
#include "windows/toast/OpenToastCommand.h"

void CloudReachNotice::Follow(Helvanta::DataPoints::CachedDataPointDataProvider& copy) {
    _uploads.Clear();
    _uploads += copy.UploadMissedTheService.Subscribe([this] { UploadMissed(); });
    _uploads += copy.PersistFinished.Subscribe([this](bool reached, const std::string&) {
        if (reached) _told = false;
    });
}

// Leaves the flag as it is, so that following a copy again during the same outage does not repeat
// the notice.
void CloudReachNotice::Stop() { _uploads.Clear(); }

void CloudReachNotice::UploadMissed() {
    if (_told || Application::IsQuitting()) return;
    // Returns before the flag is set, so that a miss without a network does not use up the notice
    // for a later one.
    if (Engine::Get<ServiceAddress>().Offline() || NetworkSystem::ForceOfflineMode() || !Device::IsNetworkReachable())
        return;
    _told = true;
    BridgeLog::LogWarning(
        "The cloud save cannot reach the service: the player hears that the progress stays on this "
        "device until it is back",
        LogMessageType::DATA_POINT_SYSTEM);
    OpenToastCommand::OfKey("cloud_save_unreachable").Execute();
}
