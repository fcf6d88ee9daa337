#include "backend/game/NetworkSystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "platform/Device.h"
#include "tools/cheats/Cheats.h"
#include "ui/window/CanvasUISystem.h"

namespace {

// Runs on by itself; a failure of the request ends it with the error in the log.
Task<> PrintNumReferrals() {
    const int referrals = co_await Systems::Get<NetworkSystem>()->GetNumReferrals();
    BridgeLog::Log(fmt::format("Num referrals {}", referrals), LogMessageType::NETWORK);
}

}  // namespace

void Cheats::AddBackend(CommandGroup& commands) {
    commands.Add("ToggleOfflineMode", [] {
        NetworkSystem::SetForceOfflineMode(!NetworkSystem::ForceOfflineMode());
        EngineLog::Info(fmt::format("NetworkSystem.ForceOfflineMode mode: {}", NetworkSystem::ForceOfflineMode()));
        Systems::Get<CanvasUISystem>()->CloseAll(true, false, true);
        Systems::Get<GameFlowSystem>()->Preload();
    });
    commands.Add("PrintNumReferrals", [] { PrintNumReferrals().Forget(); });
    commands.Add("PrintDeviceUniqueIdentifier", [] {
        BridgeLog::Log("deviceUniqueIdentifier: " + Device::UniqueIdentifier(), LogMessageType::GENERAL);
    });
}
