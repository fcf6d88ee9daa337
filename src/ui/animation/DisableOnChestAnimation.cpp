/*
 * Switches one target off when either of two game events arrives with State true, and back on when
 * one arrives with State false.
 */
#include "ui/animation/DisableOnChestAnimation.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/animation/AnimationSystem.h"

DESCRIBE(DisableOnChestAnimation) {
    type.Base<Component>().Field("disableObject", &DisableOnChestAnimation::_disableObject);
}

void DisableOnChestAnimation::Awake() {
    if (Systems::ApplicationIsQuitting()) return;
    // Awake subscribes once and nothing here unsubscribes on disable, because in Object mode the
    // node goes inactive and must still hear the later State false that brings it back.
    const auto follow = [this](const auto& event) { Switch(!event.State); };
    EventsManager::AddListener<ChestAnimationGameEvent>(follow).AddTo(this);
    EventsManager::AddListener<CanvasStateAnimationGameEvent>(follow).AddTo(this);
}

void DisableOnChestAnimation::Switch(bool on) {
    switch (_disableObject) {
        case DisableObject::Object: return Node().SetActive(on);
        case DisableObject::Canvas: return GetComponent<Canvas>()->SetEnabled(on);
        case DisableObject::Camera: return GetComponent<Camera>()->SetEnabled(on);
    }
}
