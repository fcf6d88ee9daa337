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
    _door = nullptr;
    FactoryBuildingVisuals::Clear();
}

void VaultVisuals::Hide(const TweenSequence& sequence) {
    if (_door) TurnDoor(-DoorAngle, ShutTime);
    _door = nullptr;
    if (Building())
        sequence.Append(ObjectTweens::LocalMove(Building(), HiddenPosition(), _hideTime).SetEase(Ease::InQuad));
}

void VaultVisuals::Reveal(const TweenSequence& sequence) {
    const Vector3 rest = Building()->LocalPosition();
    Building()->SetLocalPosition(HiddenPosition());
    sequence.Append(ObjectTweens::LocalMove(Building(), rest, ShowTime).SetEase(Ease::OutBounce))
        .InsertCallback(_particleDelay, [this] {
            OpenDoor();
            PlayCoveringParticles();
        });
}

void VaultVisuals::OnBuildFinished(bool animated) {
    if (!animated) OpenDoor();
}

void VaultVisuals::OpenDoor() {
    if (const auto anchors = Building()->GetComponent<VaultAnchors>()) _door = anchors->Door;
    if (_door) TurnDoor(DoorAngle, OpenTime).SetEase(Ease::OutCirc);
}

Tween VaultVisuals::TurnDoor(float degrees, float seconds) {
    SceneObject& door = *_door;
    Tweens::Complete(door);
    return Tweens::Value(door, 0.0f, degrees, seconds, [&door, from = door.LocalRotation()](float angle) {
        door.SetLocalRotation(from * Math::AngleAxis(angle, Math::Up));
    });
}

Vector3 VaultVisuals::HiddenPosition() const { return {_hidePosition, Building()->LocalPosition().y, _hidePosition}; }
