/*
 * Describes the backdrop settings for loading and works out the plain colour to use.
 */
#include "ui/window/OverlaySetting.h"

#include "config/OverlaySettings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

DESCRIBE(OverlaySetting) {
    type.Field("OverlayMode", &OverlaySetting::OverlayMode)
        .Field("ShowAnimTime", &OverlaySetting::ShowAnimTime)
        .Field("HideAnimTime", &OverlaySetting::HideAnimTime)
        .Field("CustomFadeColor", &OverlaySetting::CustomFadeColor);
}

// Only customColor reads CustomFadeColor; none, color and blur all get the common colour from the
// game settings.
Color OverlaySetting::FadeColor() const {
    return OverlayMode == ::OverlayMode::customColor ? CustomFadeColor : DefaultFadeColor();
}
Color OverlaySetting::DefaultFadeColor() { return GameSettings::GetSetting<OverlaySettings>()->CommonFadeColor; }
