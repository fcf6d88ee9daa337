/*
 * Turns a failed start into a way to start again. Handle cancels what is left of the failed run,
 * then picks by the kind of error: a probe of the network followed by a dialog, a silent restart
 * of the core, or a plain dialog. All of these lead back to Preload on the same game flow.
 */
#include "flow/loading/StartUpErrors.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/Http.h"
#include "flow/GameFlowErrors.h"
#include "flow/GameFlowSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/Device.h"
#include "sdk/core/Core.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/dialogs/GeneralInfoWindow.h"

using GameFlowErrorsExtensions::GetErrorDescription;

namespace {

// The button's callback keeps its own reference to the flow, because it runs long after this
// function has returned.
void OpenRestartDialog(Ref<GameFlowSystem> flow, std::string message, GeneralInfoWindowType type) {
    Systems::Get<CanvasUISystem>()->OpenErrorDialog([flow] { flow->Preload(); }, std::move(message), type);
}

// If the internet answers, the fault is on our side.
Task<> ChooseAndShowErrorDialog(Ref<GameFlowSystem> flow, GameFlowErrors error) {
    const std::string maintenance = GetErrorDescription(error, true);
    const std::string failure = GetErrorDescription(error, false);
    if (!Device::IsNetworkReachable()) OpenRestartDialog(flow, maintenance, GeneralInfoWindowType::Error);

    const Ref<StartUpSettings> settings = GameSettings::GetSetting<StartUpSettings>();
    const HttpRequest probe{.url = settings->probeUrl, .timeoutSeconds = settings->probeTimeoutSeconds};
    // The wait can last as long as the settings' timeout, 10 seconds by default, and the player
    // can act in the meantime.
    const bool answered = (co_await Http::Send(probe)).Succeeded();
    // The player may have started again from the first dialog, and got in.
    if (flow->CurrentGameState() != GameStateEnum::PRELOADING) co_return;
    // An answer selects the maintenance text as an error; no answer selects the other text, shown
    // as information.
    if (answered) {
        OpenRestartDialog(flow, maintenance, GeneralInfoWindowType::Error);
    } else {
        OpenRestartDialog(flow, failure, GeneralInfoWindowType::Info);
    }
}

}  // namespace

DESCRIBE(StartUpSettings) {
    type.Base<ASetting>()
        .Field("probeUrl", &StartUpSettings::probeUrl)
        .Field("probeTimeoutSeconds", &StartUpSettings::probeTimeoutSeconds)
        .Field("askTrackingPermission", &StartUpSettings::askTrackingPermission);
}

void StartUpErrors::Handle(const GameFlowErrorException& error, Ref<GameFlowSystem> flow) {
    // Comes first, so that nothing tied to this source works on beside a new start. An error
    // without a source skips it.
    if (std::optional<CancellationSource> source = error.Cts) source->Cancel();
    if (GameFlowErrorsExtensions::IsMaintenanceError(error.Error)) {
        // Not awaited: Handle returns at once, and the dialog follows when the probe is over.
        ChooseAndShowErrorDialog(flow, error.Error).Forget();
    } else if (error.Error == GameFlowErrors::DataPointAliasRestart) {
        BridgeLog::Log("Preload Restart Triggered", LogMessageType::GAME_FLOW);
        // Posted, because the run that failed has yet to end.
        Core::Deinitialize([flow] { Engine::Post([flow] { flow->Preload(); }); });
    } else {
        // For the remaining errors the network does not matter, so the dialog opens without a
        // probe.
        OpenRestartDialog(flow, GetErrorDescription(error.Error, true), GeneralInfoWindowType::Error);
    }
}
