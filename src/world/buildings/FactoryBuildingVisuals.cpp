/*
 * Picks the model a level calls for and swaps it in under the pivot, but only when the stage index
 * rises. Both ways in end with Place and Finish: UpdateVisualsImmediate runs them at once, while
 * UpdateVisuals reaches them through Hide, Swap and Reveal. _animation holds whichever half is
 * running, so killing it calls off the steps still to come. _currentExistingBuildingIndex is the
 * stage last placed, _currentAnimationBuildingIndex the one an animated swap last headed for.
 */
#include "world/buildings/FactoryBuildingVisuals.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectTweens.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/systems/Systems.h"
#include "world/assets/AssetContainer.h"
#include "world/audio/BrintAudioSystem.h"

using ObjectTweens::Axis;

DESCRIBE(BuildingPrefabWrapper) {
    type.Field("BuildingPrefab", &BuildingPrefabWrapper::BuildingPrefab)
        .Field("_requiredLevel", &BuildingPrefabWrapper::RequiredLevel);
}

DESCRIBE(FactoryBuildingVisuals) {
    using Self = FactoryBuildingVisuals;
    type.Base<Component>()
        .Field("rightBuildings", &Self::_rightBuildings)
        .Field("leftBuildings", &Self::_leftBuildings)
        .Field("_buildings", &Self::_buildings)
        .Field("_factoryBuildingPivot", &Self::_factoryBuildingPivot)
        .Field("_upgradeCoveringParticles", &Self::_upgradeCoveringParticles)
        .Field("hideTime", &Self::_hideTime)
        .Field("particleDelay", &Self::_particleDelay)
        .Field("hidePosition", &Self::_hidePosition)
        .Field("keepLocalPosition", &Self::_keepLocalPosition)
        .Field("upgradeNormalSound", &Self::_upgradeNormalSound)
        .Field("upgradeAnimationSound", &Self::_upgradeAnimationSound);
}

// Covers only the variant in use, so SetVariant has to come first.
std::vector<std::string> FactoryBuildingVisuals::BuildingsPrefabs() const {
    std::vector<std::string> names;
    for (const BuildingPrefabWrapper& building : _buildings) names.push_back(building.BuildingPrefab);
    return names;
}

// Searches from the top down, which relies on the rising order of the list. With required levels
// 1, 10 and 25, level 12 gives index 1; level 0, or an empty list, gives -1.
int FactoryBuildingVisuals::StageIndexFor(int level) const {
    int stage = static_cast<int>(_buildings.size()) - 1;
    while (stage >= 0 && _buildings[stage].RequiredLevel > level) --stage;
    return stage;
}

void FactoryBuildingVisuals::UpdateVisualsImmediate(int level) {
    const int stage = StageIndexFor(level);
    // An index of -1 stops here too, so Place never sees a negative stage.
    if (stage <= _currentExistingBuildingIndex) return;
    _animation.Kill();
    OnBuildStarted(false);
    Place(stage);
    Finish(false);
}

void FactoryBuildingVisuals::UpdateVisuals(int level) {
    const int stage = StageIndexFor(level);
    if (stage <= _currentExistingBuildingIndex) {
        PlayCoveringParticles();
        Systems::Get<BrintAudioSystem>()->Play(_upgradeNormalSound);
        return;
    }
    // A hide already bound for this stage or a later one carries on. One bound for stage 1 is
    // dropped when stage 2 is asked for, and hiding starts again.
    if (_animation.IsActive() && _currentAnimationBuildingIndex >= stage) return;

    _animation.Kill();
    _currentAnimationBuildingIndex = stage;
    // The old model is still standing at this point.
    OnBuildStarted(true);
    const TweenSequence hiding = Tweens::Sequence(*this);
    Hide(hiding);
    _animation = hiding.OnComplete([this, stage] { Swap(stage); });
}

void FactoryBuildingVisuals::Swap(int stage) {
    Place(stage);
    Systems::Get<BrintAudioSystem>()->Play(_upgradeAnimationSound);
    const TweenSequence revealing = Tweens::Sequence(*this);
    // Reveal reads the building's scale and position, so it is left out when Place found no asset.
    if (_building) Reveal(revealing);
    _animation = revealing.OnComplete([this] { Finish(true); });
}

void FactoryBuildingVisuals::Place(int stage) {
    // Must come before _buildingTemplate changes, as the old model is recycled under its own
    // template.
    Clear();
    // Set even if the asset turns out to be missing, so the same stage is not tried again before a
    // Reset.
    _currentExistingBuildingIndex = stage;
    const std::string& name = _buildings[stage].BuildingPrefab;
    _buildingTemplate = AssetContainer::GetAssetByName(name);
    if (!_buildingTemplate) return BridgeLog::LogError("Missing building " + name, LogMessageType::FILELOADING);

    _building = PoolsBuildings() ? ExtensionMethodsPoolManager::GetPoolObject(_buildingTemplate, _factoryBuildingPivot)
                                 : Clone(*_buildingTemplate, _factoryBuildingPivot);
    // A pooled model may come back sunk by Hide or flattened by an unfinished Reveal, so position
    // and scale are both set anew.
    _building->SetLocalPosition(_keepLocalPosition ? _buildingTemplate->LocalPosition() : Vector3());
    _building->SetLocalScale(_buildingTemplate->LocalScale());
}

void FactoryBuildingVisuals::Finish(bool animated) {
    if (!_building) return;
    EventsManager::SendEvent(BuildingVisualsUpdatedGameEvent{.Visuals = this});
    OnBuildFinished(animated);
}

void FactoryBuildingVisuals::Clear() {
    // Emptying the member first makes a second Clear harmless.
    const Ref<SceneObject> building = std::exchange(_building, {});
    if (!building) return;
    if (PoolsBuildings()) return ExtensionMethodsPoolManager::Recycle(building, _buildingTemplate);
    building->SetActive(false);
    building->Destroy();
}

void FactoryBuildingVisuals::Reset() {
    _animation.Kill();
    Clear();
    // Without this the next update would take the old stage as already reached.
    _currentExistingBuildingIndex = _currentAnimationBuildingIndex = -1;
    if (_upgradeCoveringParticles) _upgradeCoveringParticles->Stop();
}

void FactoryBuildingVisuals::Hide(const TweenSequence& sequence) {
    for (const Ref<SceneObject>& child : _factoryBuildingPivot->Children()) {
        if (child->ActiveSelf()) sequence.Insert(0, Sink(*child));
    }
}

void FactoryBuildingVisuals::Reveal(const TweenSequence& sequence) {
    const Vector3 scale = _building->LocalScale();
    // Flattened only after its scale is read: a model of scale 2 starts at height 0 and grows back
    // to 2 while it rises.
    _building->SetLocalScale({scale.x, 0, scale.z});
    sequence.Append(Rise(ShowTime))
        .Join(ObjectTweens::Scale(_building, scale, ShowTime).SetEase(Ease::Linear))
        .InsertCallback(_particleDelay, [this] { PlayCoveringParticles(); });
}

Tween FactoryBuildingVisuals::Sink(SceneObject& object) const {
    return ObjectTweens::LocalMove(object, Axis::Y, _hidePosition, _hideTime).SetEase(Ease::InQuad);
}

Tween FactoryBuildingVisuals::Rise(float seconds) const {
    // The building must stand at rest when this is called, since its present position becomes the
    // end of the move.
    const Vector3 rest = _building->LocalPosition();
    _building->SetLocalPosition({rest.x, _hidePosition, rest.z});
    return ObjectTweens::LocalMove(_building, rest, seconds).SetEase(Ease::OutBounce);
}

void FactoryBuildingVisuals::PlayCoveringParticles() const {
    if (_upgradeCoveringParticles) _upgradeCoveringParticles->Play();
}
