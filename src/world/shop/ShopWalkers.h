#pragma once

#include "engine/scene/Component.h"

class Animator;

// Faces a walker the way it is being moved, and matches its stride to its speed.
class ShopHumanAnimation : public Component {
    REFLECTED(ShopHumanAnimation);

    virtual void UpdateAnimations();
    void SetHasCargo(bool hasCargo);
    // The template to whose pool it returns.
    const Ref<SceneObject>& Prefab() const { return _prefab; }
    void SetPrefab(Ref<SceneObject> prefab) { _prefab = prefab; }

protected:
    // Returns how far it has moved since the last call.
    float FollowMovement();
    Animator& GetAnimator() const;

private:
    void OnEnable() override { _previousPosition = Node().Position(); }
    void Update() override { UpdateAnimations(); }

    Ref<SceneObject> _cargoBox;
    // The speed that its walk was animated for.
    float _defaultWalkSpeed = 4;
    Vector3 _previousPosition;
    Ref<SceneObject> _prefab;
};

// A walker that picks a new way of idling each time it stops.
class ShopWorkerAnimation : public ShopHumanAnimation {
    REFLECTED(ShopWorkerAnimation);

    void UpdateAnimations() override;
    void TakeWorker(bool take);
    bool IsTaken() const { return _taken; }
    void AddFollowCooldown();
    float FollowCooldown() const { return _followCooldown; }

private:
    bool _taken = false;
    float _followCooldown = 0;
    float _lastDistanceTravelled = 0;
    bool _newAnim = false;
};

// A point on the walkers' way between shop and barn.
class ShopBarnPathPoint : public Component {
    REFLECTED(ShopBarnPathPoint);
};
