/*
 * Expresses the top and bottom insets of the safe area as shares, from 0 to 1, of the largest
 * inset allowed, and turns such shares back into pixels. The getters read the area in use; the
 * setters move one edge, keep the other and pass both to SetEdges.
 */
#include "engine/app/Screen.h"
#include "engine/scene/Scene.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/window/CanvasUISystem.h"

namespace {

constexpr float PhoneAspect = 0.5625f;
constexpr float TabletAspect = 0.75f;
// On a screen of one of those two shapes.
constexpr float UsualNotchPixels = 100;

float ToPixels(float normalized) {
    return Math::Clamp01(normalized) * static_cast<float>(CanvasUISystem::MaxCustomNotch());
}

float ToNormalized(float pixels) {
    const int most = CanvasUISystem::MaxCustomNotch();
    return most == 0 ? 0 : Math::Clamp01(pixels / static_cast<float>(most));
}

void SetEdges(Rect area, float bottom, float top) {
    // Stored before the loop, because Refresh reads the area back from the store. Panels that are
    // not awake yet are passed over; they refresh themselves in Awake.
    SafeAreaPortrait::SetCustomSafeAreaRect({area.x, bottom, area.width, top - bottom});
    for (const Ref<SafeAreaPortrait>& panel : Scene::FindAll<SafeAreaPortrait>(true)) {
        if (panel->IsAwake()) panel->Refresh();
    }
}

}  // namespace

int CanvasUISystem::MaxCustomNotch() {
    const Rect device = SafeAreaPortrait::SafeArea();
    const float aspect = Screen::Size().x / Screen::Size().y;
    const float reference = aspect > PhoneAspect ? TabletAspect : PhoneAspect;
    // At least as large as either inset of the device. A screen of 1080 by 2160 has an aspect of
    // 0.5, so 100 / (0.5 / 0.5625) gives 112.5, cut to 112 unless a device inset is larger.
    return Math::TruncateToInt(
        std::max({device.y, Screen::Size().y - device.Max().y, UsualNotchPixels / (aspect / reference)}));
}

float CanvasUISystem::GetTopNotchSafeAreaSize() {
    return ToNormalized(Screen::Size().y - SafeAreaPortrait::CustomSafeAreaRect().Max().y);
}

float CanvasUISystem::GetBottomNotchSafeAreaSize() { return ToNormalized(SafeAreaPortrait::CustomSafeAreaRect().y); }

void CanvasUISystem::SetTopNotchSafeAreaSize(float normalized) {
    const Rect area = SafeAreaPortrait::CustomSafeAreaRect();
    SetEdges(area, area.y, Screen::Size().y - ToPixels(normalized));
}

void CanvasUISystem::SetBottomNotchSafeAreaSize(float normalized) {
    const Rect area = SafeAreaPortrait::CustomSafeAreaRect();
    SetEdges(area, ToPixels(normalized), area.Max().y);
}
