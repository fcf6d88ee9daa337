#include "windows/ads/PlaceholderAdScreen.h"

#include <map>
#include <memory>
#include <string>

#include "ads/HouseAdsSettings.h"
#include "engine/core/Engine.h"
#include "engine/render/flat/ShownPicture.h"
#include "platform/ads/Mediation.h"
#include "ui/window/WindowCommands.h"
#include "windows/ads/PlaceholderAdWindowMediator.h"

namespace {

// The icons of the ads loaded and not yet shown, by ad unit: decoded ahead, they show from the window's first frame.
using Icons = std::map<std::string, std::shared_ptr<ShownPicture>>;

Subscription Present(Icons& icons, std::shared_ptr<MediationPlayback> playback) {
    // Held until the ad is over, as the window holds it while it shows it; the unit may load its next meanwhile.
    const auto icon = icons.extract(playback->Info().AdUnitIdentifier);
    const auto data = std::make_shared<PlaceholderAdWindowData>();
    data->Playback = std::move(playback);
    OpenWindowCommand<PlaceholderAdWindow, PlaceholderAdWindowData>(data, {.forceShow = true}).Execute();
    return Subscription([held = icon.empty() ? nullptr : icon.mapped()] {
        CloseWindowCommand(PlaceholderAdWindow::StaticType().Name()).Execute();
    });
}

}  // namespace

void PlaceholderAdScreen::Install() {
    Mediation& mediation = Engine::Get<Mediation>();
    mediation.SetCreatives(HouseAdsSettings::Current().Ids());
    const auto icons = std::make_shared<Icons>();
    // A banner is not drawn by the window.
    for (const MediationFormat format :
         {MediationFormat::Interstitial, MediationFormat::Rewarded, MediationFormat::AppOpen})
        mediation.Callbacks(format)
            .Loaded
            .Subscribe([icons](const std::string& unit, const MediationAdInfo& info) {
                const std::string& icon = HouseAdsSettings::Current().Find(info.CreativeIdentifier).icon;
                (*icons)[unit] = ShownPicture::Want(icon, PlaceholderAdWindow::IconPixels());
            })
            .Detach();
    // The mediation lasts as long as the game.
    mediation
        .SetScreen(
            [icons](std::shared_ptr<MediationPlayback> playback) { return Present(*icons, std::move(playback)); })
        .Detach();
}
