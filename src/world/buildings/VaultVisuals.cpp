/*
 * Adds a door to the model swap: it turns shut as the old vault slides off and open as the new one
 * arrives. _door is filled only once opening has begun, which tells Hide whether there is anything
 * to shut.
 */
#include "world/buildings/VaultVisuals.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "world/buildings/BuildingAnchors.h"

namespace {
constexpr float DoorAngle = 140;
constexpr float OpenTime = 1;
constexpr float ShutTime = 0.2f;
}  // namespace

DESCRIBE(VaultVisuals) { type.Base<FactoryBuildingVisuals>().Field("BiomeType", &VaultVisuals::BiomeType); }

void VaultVisuals::Clear() {
    // The door belongs to the building about to be destroyed.
    _door = nullptr;
    FactoryBuildingVisuals::Clear();
}

void VaultVisuals::Hide(const TweenSequence& sequence) {
    // Runs beside the sequence, not in it, so the slide doesn't wait for the door.
    if (_door) TurnDoor(*_door, -DoorAngle, ShutTime);
    _door = nullptr;
    if (Building())
        sequence.Append(ObjectTweens::LocalMove(Building(), HiddenPosition(), _hideTime).SetEase(Ease::InQuad));
}

// The reveal lasts until the door has swung open.
void VaultVisuals::Reveal(const TweenSequence& sequence) {
    const Vector3 rest = Building()->LocalPosition();
    Building()->SetLocalPosition(HiddenPosition());
    const Ref<SceneObject> door = FindDoor();
    sequence.Append(ObjectTweens::LocalMove(Building(), rest, ShowTime).SetEase(Ease::OutBounce))
        .InsertCallback(_particleDelay, [this, door] {
            _door = door;
            PlayCoveringParticles();
        });
    if (door) sequence.Insert(_particleDelay, TurnDoor(*door, DoorAngle, OpenTime).SetEase(Ease::OutCirc));
}

void VaultVisuals::OnBuildFinished(bool animated) {
    // An animated build has already opened its door in Reveal.
    if (animated) return;
    _door = FindDoor();
    if (_door) TurnDoor(*_door, DoorAngle, OpenTime).SetEase(Ease::OutCirc);
}

Ref<SceneObject> VaultVisuals::FindDoor() const {
    const auto anchors = Building()->GetComponent<VaultAnchors>();
    return anchors ? anchors->Door : nullptr;
}

Tween VaultVisuals::TurnDoor(SceneObject& door, float degrees, float seconds) {
    // Ends a running turn before the rotation is read. Read halfway, at 70 degrees, a turn of -140
    // would leave the door at -70.
    Tweens::Complete(door);
    return Tweens::Value(door, 0.0f, degrees, seconds, [&door, from = door.LocalRotation()](float angle) {
        door.SetLocalRotation(from * Math::AngleAxis(angle, Math::Up));
    });
}

// Only the height is kept: by default the vault goes to -30 on both x and z.
Vector3 VaultVisuals::HiddenPosition() const { return {_hidePosition, Building()->LocalPosition().y, _hidePosition}; }
