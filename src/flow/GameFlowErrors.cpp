/*
 * Words start-up failures, for the log in the exception and for the player in GetErrorDescription.
 */
#include "flow/GameFlowErrors.h"

#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "ui/localization/Localize.h"
#include "ui/localization/PreloadedLocalizations.h"

GameFlowErrorException::GameFlowErrorException(GameFlowErrors error, std::optional<CancellationSource> cts)
    : std::runtime_error(fmt::format("GameFlowErrorException: {}", Enum::Name(error))),
      Error(error),
      Cts(std::move(cts)) {}

bool GameFlowErrorsExtensions::IsMaintenanceError(GameFlowErrors error) {
    using enum GameFlowErrors;
    return error == DataPointInitError || error == DataCloudInitError || error == NetworkInitError;
}

std::string GameFlowErrorsExtensions::GetErrorDescription(GameFlowErrors error, bool networkReachable) {
    const Ref<PreloadedLocalizations> preloaded = GameSettings::GetSetting<PreloadedLocalizations>();
    const std::string name(Enum::Name(error));
    // Tested first, so this error keeps its own text with or without a network.
    if (error == GameFlowErrors::DateTimeError) return preloaded->GetString("DateTimeError");
    // Without a network the servers cannot be blamed. NetworkInitError offline gives the general
    // text with the error's name in it; online it gives the maintenance text and sends the event.
    if (!networkReachable || !IsMaintenanceError(error)) return Localize::Text("error_loading", {{"ERROR", name}});
    EventsManager::SendEvent(MaintenanceErrorOccured{name});
    return preloaded->GetString("maintenance");
}
