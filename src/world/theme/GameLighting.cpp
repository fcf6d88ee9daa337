/*
 * Changes the scene's light when another site is selected. Start subscribes to the selection,
 * ChangeAmbientLight looks up the light by theme, company and site index, and Apply sets the lamp
 * and starts the blend of the ambient colours.
 */
#include "world/theme/GameLighting.h"

#include <fmt/format.h>

#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/Light.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"

namespace ZizoVuru::GameLighting {

namespace {
constexpr float BlendSeconds = 1;
}

DESCRIBE(GameLighting) {
    type.Base<Component>()
        .Field("data", &GameLighting::_data)
        .Field("directionalLight", &GameLighting::_directionalLight);
}

void GameLighting::Start() {
    if (!_directionalLight) _directionalLight = Node().GetComponent<Light>();
    EventsManager::AddListener<AssemblySiteSelectedGameEvent>(this, &GameLighting::ChangeAmbientLight).AddTo(*this);
}

void GameLighting::ChangeAmbientLight(const AssemblySiteSelectedGameEvent& event) {
    const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    const ThemeType theme = GameSettings::GetSetting<ThemeSettings>()->currentTheme;
    // The loop does not stop at a match, so if two assets fit, the later one has the last word.
    for (const Asset<LightingData>& data : _data) {
        const auto* entry = data->theme == theme ? data->Find(*company) : nullptr;
        if (!entry) continue;
        // With three lights the indices 0 to 2 pass; -1 or 3 is logged and leaves the light as it
        // was.
        if (event.SelectedSiteIndex < 0 || event.SelectedSiteIndex >= std::ssize(entry->biomeColors)) {
            BridgeLog::LogError(fmt::format("{} has no light for site {}", data.Path(), event.SelectedSiteIndex),
                                LogMessageType::FILELOADING);
            continue;
        }
        Apply(entry->biomeColors[event.SelectedSiteIndex]);
    }
}

void GameLighting::Apply(const LightingData::TriLight& mood) {
    Light& light = *_directionalLight;
    light.SetColor(mood.directionalLight.lightColor);
    light.SetIntensity(mood.directionalLight.intensity);
    light.Node().SetEulerAngles(mood.directionalLight.angle);

    // The colours at this moment are the starting point, so a selection made in mid-blend goes on
    // from what is showing. The mood is copied because the blend outlasts this call.
    const auto blend = [this, mood, sky = light.SkyColor(), equator = light.EquatorColor(),
                        ground = light.GroundColor()](float t) {
        _directionalLight->SetSkyColor(Tweens::Blend(sky, mood.skyColor, t));
        _directionalLight->SetEquatorColor(Tweens::Blend(equator, mood.equatorColor, t));
        _directionalLight->SetGroundColor(Tweens::Blend(ground, mood.groundColor, t));
    };
    _lightingTween = Tweens::Progress(*this, BlendSeconds, blend).AsSubscription();
}

}  // namespace ZizoVuru::GameLighting
