/*
 * Follows the HUD events to show or hide the banner through its CanvasGroup. The component itself
 * stays enabled while hidden, because OnDisable drops the listeners and the event that brings the
 * banner back would go unheard.
 */
#include "ads/banners/BannerStrip.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/EventsManager.h"
#include "ui/window/HudVisibility.h"

DESCRIBE(BannerStrip) { type.Base<Component>(); }

void BannerStrip::OnEnable() {
    _group = Node().GetOrAddComponent<CanvasGroup>();
    // The bottom bar's own rule: a dialog that hides any of it hides its site tabs, above which the banner sits.
    _listeners += EventsManager::AddListener<HideHudPartGameEvent>([this](const HideHudPartGameEvent& hide) {
        if (Enum::HasFlag(hide.VisiblityFlag, HUDVisibilityFlag::BottomFullHidden) ||
            Enum::HasFlag(hide.VisiblityFlag, HUDVisibilityFlag::BottomExtraHidden))
            SetShown(false);
    });
    _listeners +=
        EventsManager::AddListener<ShowHudPartGameEvent>([this](const ShowHudPartGameEvent&) { SetShown(true); });
    // Applies the remembered state to the group, as _shown outlasts a disable.
    SetShown(_shown);
}

void BannerStrip::OnDisable() { _listeners.Clear(); }

void BannerStrip::SetShown(bool shown) {
    // Recorded even when there is no group to apply it to.
    _shown = shown;
    if (!_group) return;
    _group->SetAlpha(shown ? 1 : 0);
    _group->SetInteractable(shown);
    _group->SetBlocksRaycasts(shown);
}
