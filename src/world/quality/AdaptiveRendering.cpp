/*
 * Measures the frame rate over and over and lowers the render scale by one step after each slow
 * result, saving it for the next start.
 */
#include "world/quality/AdaptiveRendering.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/render/RenderQuality.h"
#include "engine/storage/KeyValueStore.h"
#include "world/quality/FpsTest.h"

ScreenInfo::ScreenInfo() : Width(Screen::Width()), Height(Screen::Height()), Dpi(Screen::Dpi()) {}

std::string ScreenInfo::ToString() const { return Strings::Format("{0}x{1}, dpi={2}", Width, Height, Dpi); }

// With a minDpi of 180, a 400 dpi screen may go down to 0.45, while one of 180 or less stays at
// full scale.
AdaptiveRendering::AdaptiveRendering(float minDpi) : _minScale(Math::Clamp01(minDpi / _screenInfo.Dpi)) {
    SetScale(Engine::Get<KeyValueStore>().GetFloat(ScaleFactorKey, MaxScale));
}

Task<> AdaptiveRendering::Watch(float lowFps) {
    while (true) {
        if (co_await FpsTest::Run() >= lowFps) continue;
        SetScale(_scale - Step);
        Engine::Get<KeyValueStore>().SetFloat(ScaleFactorKey, _scale);
    }
}

void AdaptiveRendering::SetScale(float scale) {
    _scale = Math::Clamp(scale, _minScale, MaxScale);
    RenderQuality::SetRenderScale(_scale);
}
