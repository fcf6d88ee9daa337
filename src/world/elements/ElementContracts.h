#pragma once

#include "economy/elements/IUnlockable.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"

class Camera;
class SceneObject;

// What mediators may ask of the views of stages, the bar, the vault and regions.

class IAssemblyInteractable {
public:
    virtual ~IAssemblyInteractable() = default;

    virtual void SetIsTapInteractive(bool interactive) = 0;
    virtual void SetIsUpgradeAvailable(bool isAvailable) = 0;
    virtual void SetIsManagerUpgradeAvailable(bool isAvailable) = 0;
    virtual void SetCameraForCanvas(Camera* camera) = 0;
    virtual void SetPlaySounds(bool play) = 0;
    virtual void PlaySound(std::string_view soundName) = 0;

    // The player wants the element's window; wants its manager to work; has tapped the element itself.
    Event<> SelectAssemblyElement;
    Event<> ActivateManager;
    Event<> TapAssemblyElement;
};

class IManagableView {
public:
    virtual ~IManagableView() = default;

    virtual void SetManagerActive(bool active) = 0;
    // A missing template leaves the present model in place.
    virtual void SetManagerObject(const Ref<SceneObject>& original) = 0;
};

// The signs that an element holds up the club's income.
class IUpgradeTooltipsView {
public:
    virtual ~IUpgradeTooltipsView() = default;

    virtual void SetUpgradeRequireBadgeState(bool state) = 0;
    virtual void SetUpgradeRequiredTooltipState(bool state) = 0;
    virtual bool GetUpgradeRequiredBadgeState() const = 0;
    virtual bool GetUpgradeRequiredTooltipState() const = 0;
};

// A view shows as much of unlocking as it has a look for.
class IUnlockableView {
public:
    virtual ~IUnlockableView() = default;

    virtual void SetSoftUnlockCost(BigValue cost) {}
    virtual void SetLockStatus(LockStatus status) {}
    virtual void SetRemainingTime(TimeSpan remaining) {}
    virtual void SetTotalUnlockTime(TimeSpan total) {}
    virtual void SetIsPlayerEnableToUnlockSoft(bool isUnlockPossible) {}

    Event<> UnlockTap;
};

// Where the tutorial's spotlight falls on an element, and how large it is on the canvas.
struct TutorialShadowTarget {
    REFLECTED_RECORD(TutorialShadowTarget);

    Ref<SceneObject> Target;
    Vector2 Size;
};

class ITutorialShadowTarget {
public:
    virtual ~ITutorialShadowTarget() = default;
    virtual const TutorialShadowTarget& GetTutorialShadowTarget() const = 0;
};
