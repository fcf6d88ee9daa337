#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"

// One of the two spinning wheels, as the wheel system drives it.
class IWheelOfFortune {
public:
    virtual ~IWheelOfFortune() = default;

    // Lays the fields out in this order; the mode decides how VIP spin and piggy fields are drawn.
    virtual void SpawnFields(const std::vector<WheelFieldData>& fieldDatas) = 0;
    // Chooses the field and sends WheelOfFortuneSystem::SetPendingReward with its reward before it returns. The turn
    // then plays by itself and ends with WheelOfFortuneSystem::ClaimPendingRewards.
    virtual void SpinWheel() = 0;
};

// The stage that holds both wheels, taken from the asset container once.
class IWheelOfFortunePrefabContainer {
public:
    virtual ~IWheelOfFortunePrefabContainer() = default;

    virtual Ref<IWheelOfFortune> RegularWheel() const = 0;
    virtual Ref<IWheelOfFortune> VipWheel() const = 0;
    // Moves the stage in or out of view.
    virtual void AnimateWheelOpenClose(bool visible) = 0;
};
