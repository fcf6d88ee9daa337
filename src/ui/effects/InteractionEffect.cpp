/*
 * Passes a dispatcher's taps and its active state on to two hooks that derived effects override as
 * they need. Both subscriptions last only while the component is enabled.
 */
#include "ui/effects/InteractionEffect.h"

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/input/RaycastDispatcher.h"

DESCRIBE(InteractionEffect) { type.Base<Component>().Field("dispatcher", &InteractionEffect::_dispatcher); }

// The dispatcher must be assigned before this runs, as it is used without a check.
void InteractionEffect::OnEnable() {
    _disposables += _dispatcher->DispatchRaycastAction.Subscribe([this] { OnInteraction(); });
    _disposables += _dispatcher->active.Subscribe([this](bool active) { SetIsInteractive(active); });
}

DESCRIBE(SoundInteractionEffect) {
    type.Base<InteractionEffect>().Field("interactionSound", &SoundInteractionEffect::_interactionSound);
}

void SoundInteractionEffect::OnInteraction() { Systems::Get<BrintAudioSystem>()->Play(_interactionSound); }

DESCRIBE(TapInteractionEffect) {
    type.Base<InteractionEffect>().Field("outlineObject", &TapInteractionEffect::_outlineObject);
}

void TapInteractionEffect::SetIsInteractive(bool interactive) {
    // The outline is optional; without one the state changes nothing.
    if (_outlineObject) _outlineObject->SetActive(interactive);
}
