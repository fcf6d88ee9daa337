/*
 * Sends an event carrying the billboard itself on Awake and on OnDestroy, so a listener can keep
 * track of it and call ToggleVisibility, which does nothing without a banner.
 */
#include "ads/billboards/GadsmeAD.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/EventsManager.h"
#include "platform/ads/BillboardNetwork.h"

DESCRIBE(GadsmeAD) {
    type.Base<Component>().Field("banner", &GadsmeAD::_banner).Field("placement", &GadsmeAD::_placement);
}

void GadsmeAD::Awake() { EventsManager::SendEvent(GadsmeAdInstantiatedGameEvent{.GadsmeAD = this}); }

void GadsmeAD::OnDestroy() { EventsManager::SendEvent(GadsmeAdDestroyedGameEvent{.GadsmeAD = this}); }

void GadsmeAD::ToggleVisibility(bool isVisible) {
    if (_banner) _banner->SetActive(isVisible);
}
