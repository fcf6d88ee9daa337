/*
 * Dresses a stage's building with clients, accent colour and emblem, and keeps the dancer on its
 * podium. Reveal paints the building before it rises and moves the dancer along with it;
 * OnBuildFinished then adds the clients and applies the client animation and boost state. Both
 * states are kept in fields, so they can be set while no building stands and outlast a rebuild.
 * Clear returns the clients to their pool before the base class clears the rest.
 */
#include "world/buildings/DanceStageVisuals.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/settings/GameSettings.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/buildings/BuildingAnchors.h"
#include "world/stage/StagePodiumLine.h"

DESCRIBE(DanceStageVisuals) {
    type.Base<FactoryBuildingVisuals>().Field("biomeCategory", &DanceStageVisuals::_biomeCategory);
}

DESCRIBE(DanceStageVisualsAnimation) { type.Base<BuildingVisualsAnimation>(); }

void DanceStageVisuals::AnimateClients(StageClientAnimation type) {
    _clientCurrentAnimationType = type;
    for (const Ref<StageClientView>& client : _clients) client->PlayAnimation(type);
}

void DanceStageVisuals::ToggleBoostEffect(bool active) {
    _isBoostActive = active;
    if (_stagePodiumLine) _stagePodiumLine->ToggleBoostEffect(active);
}

Ref<DanceStageAnchors> DanceStageVisuals::Anchors() const {
    return Building() ? Building()->GetComponentInChildren<DanceStageAnchors>(true) : nullptr;
}

Ref<SceneObject> DanceStageVisuals::GetCashTableTransform() const {
    return Anchors() ? Anchors()->TableAnchor : nullptr;
}

void DanceStageVisuals::Clear() {
    for (const Ref<StageClientView>& client : std::exchange(_clients, {})) {
        if (client) client->ReturnToPool();
    }
    // It was found in the building being cleared; until the next one is finished,
    // ToggleBoostEffect only stores its flag.
    _stagePodiumLine = nullptr;
    FactoryBuildingVisuals::Clear();
}

void DanceStageVisuals::Hide(const TweenSequence& sequence) {
    // Inserted at 0, so the dancer sinks from the start of the sequence and not after what it
    // already holds.
    if (Building() && _dancer) sequence.Insert(0, Sink(*_dancer));
    FactoryBuildingVisuals::Hide(sequence);
}

void DanceStageVisuals::Reveal(const TweenSequence& sequence) {
    PaintBuilding();
    if (const auto line = Building()->GetComponentInChildren<StagePodiumLine>(true)) line->SetProgress(0);
    // The dancer rides up on the podium.
    sequence.Append(Rise(ShowTime))
        .InsertCallback(_particleDelay, [this] { PlayCoveringParticles(); })
        .OnUpdate([this] { SetDancerPosition(); });
}

void DanceStageVisuals::OnBuildStarted(bool animated) {
    // With no building there is no podium to stand on yet, so the dancer starts at the hidden
    // height, keeping x and z. Hide deals with the dancer only where a building stands.
    if (animated && !Building() && _dancer) {
        const Vector3 position = _dancer->LocalPosition();
        _dancer->SetLocalPosition({position.x, _hidePosition, position.z});
    }
    OnVisualsAnimationStarted();
}

void DanceStageVisuals::OnBuildFinished(bool) {
    // The podium line must be found before ToggleBoostEffect, and the clients made before
    // AnimateClients, or the kept states would reach neither.
    _stagePodiumLine = Building()->GetComponentInChildren<StagePodiumLine>(true);
    PaintBuilding();
    SetClients();
    SetDancerPosition();
    AnimateClients(_clientCurrentAnimationType);
    ToggleBoostEffect(_isBoostActive);
    OnVisualsAnimationFinished();
}

void DanceStageVisuals::PaintBuilding() const {
    for (const auto& renderer : Building()->GetComponentsInChildren<MeshRenderer>(true))
        renderer->GetMaterial().accent = _look.accent;
    if (const auto anchors = Anchors(); anchors && anchors->Emblem) anchors->Emblem->SetMesh(_look.emblem);
}

void DanceStageVisuals::SetClients() {
    const Ref<DanceStageAnchors> anchors = Anchors();
    if (!anchors) return;
    const auto assets = GameSettings::GetSetting<LurvanAssetsSettings>();
    for (const Ref<SceneObject>& anchor : anchors->ClientAnchors) {
        const Ref<StageClientView> original = assets->GetRandomClient(_biomeCategory);
        const Ref<StageClientView> client = ExtensionMethodsPoolManager::GetPoolObject(original, _factoryBuildingPivot);
        client->SetPrefab(&original->Node());
        _clients.push_back(client);

        // Only the turn about the vertical axis is used, so clients stay upright whatever the
        // podium's height: a dancer straight along +z gives 0 degrees, one along +x gives 90.
        const Vector3 toDancer = anchors->DancerAnchor->Position() - anchor->Position();
        client->Node().SetPosition(anchor->Position());
        client->Node().SetEulerAngles({0, glm::degrees(std::atan2(toDancer.x, toDancer.z)), 0});
    }
}

void DanceStageVisuals::SetDancerPosition() {
    const Ref<DanceStageAnchors> anchors = Anchors();
    // Without a building or a dancer anchor, the dancer goes to the world's origin.
    if (_dancer) _dancer->SetPosition(anchors && anchors->DancerAnchor ? anchors->DancerAnchor->Position() : Vector3());
}
