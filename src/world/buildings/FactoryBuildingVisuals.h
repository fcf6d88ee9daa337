#pragma once

#include <string>
#include <vector>

#include "engine/core/tween/Tween.h"
#include "engine/scene/Component.h"
#include "framework/events/GameEvent.h"

class FactoryBuildingVisuals;
class ParticleSystem;

struct BuildingPrefabWrapper {
    REFLECTED_RECORD(BuildingPrefabWrapper);

    // A name that the AssetContainer knows.
    std::string BuildingPrefab;
    int RequiredLevel = 0;
};

// A building's model has been put in place.
struct BuildingVisualsUpdatedGameEvent : GameEvent {
    Ref<FactoryBuildingVisuals> Visuals;
};

// A building that grows with a level: the old model sinks, dust flies, and the next bounces up. It never steps back,
// short of a Reset. Derived classes change the two moves and furnish the new model.
class FactoryBuildingVisuals : public Component {
    REFLECTED(FactoryBuildingVisuals);

    static constexpr float ShowTime = 0.5f;

    void SetVariant(bool rightVariant) { _buildings = rightVariant ? _rightBuildings : _leftBuildings; }
    void SetUpgradeParticles(Ref<ParticleSystem> particles) { _upgradeCoveringParticles = std::move(particles); }
    std::vector<std::string> BuildingsPrefabs() const;

    void UpdateVisualsImmediate(int level);
    void UpdateVisuals(int level);
    // Takes the model away and forgets the level.
    void Reset();

    // Empty while there is none.
    const Ref<SceneObject>& Building() const { return _building; }

protected:
    virtual void Clear();
    // Fill in the two halves of a swap. Reveal has a building, at rest.
    virtual void Hide(const TweenSequence& sequence);
    virtual void Reveal(const TweenSequence& sequence);
    virtual void OnBuildStarted(bool animated) {}
    virtual void OnBuildFinished(bool animated) {}
    // Otherwise each model is a plain copy, destroyed when it is replaced.
    virtual bool PoolsBuildings() const { return true; }

    Tween Sink(SceneObject& object) const;
    // Puts the building under the floor, to bounce back to where it stood.
    Tween Rise(float seconds) const;
    void PlayCoveringParticles() const;

    Ref<SceneObject> _factoryBuildingPivot;
    float _hideTime = 0.3f;
    float _particleDelay = 0;
    float _hidePosition = -30;

private:
    int StageIndexFor(int level) const;
    void Place(int stage);
    void Swap(int stage);
    void Finish(bool animated);

    // By rising level.
    std::vector<BuildingPrefabWrapper> _rightBuildings, _leftBuildings, _buildings;
    Ref<ParticleSystem> _upgradeCoveringParticles;
    bool _keepLocalPosition = false;
    std::string _upgradeNormalSound = "upgrade_factory_normal";
    std::string _upgradeAnimationSound = "upgrade_factory_special";

    Ref<SceneObject> _building;
    Ref<SceneObject> _buildingTemplate;
    Tween _animation;
    int _currentExistingBuildingIndex = -1;
    int _currentAnimationBuildingIndex = -1;
};
