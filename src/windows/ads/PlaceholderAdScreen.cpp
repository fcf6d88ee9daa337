#include "windows/ads/PlaceholderAdScreen.h"

#include "ads/HouseAdsSettings.h"
#include "engine/core/Engine.h"
#include "platform/ads/Mediation.h"
#include "ui/window/WindowCommands.h"
#include "windows/ads/PlaceholderAdWindowMediator.h"

namespace {

Subscription Present(std::shared_ptr<MediationPlayback> playback) {
    const auto data = std::make_shared<PlaceholderAdWindowData>();
    data->Playback = std::move(playback);
    OpenWindowCommand<PlaceholderAdWindow, PlaceholderAdWindowData>(data, {.forceShow = true}).Execute();
    return Subscription([] { CloseWindowCommand(PlaceholderAdWindow::StaticType().Name()).Execute(); });
}

}  // namespace

void PlaceholderAdScreen::Install() {
    Mediation& mediation = Engine::Get<Mediation>();
    mediation.SetCreatives(HouseAdsSettings::Current().Ids());
    // The mediation lasts as long as the game.
    mediation.SetScreen(&Present).Detach();
}
