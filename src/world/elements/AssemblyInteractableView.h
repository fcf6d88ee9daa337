#pragma once

#include "ui/binding/View.h"
#include "world/elements/ElementContracts.h"
#include "world/props/IRenderable.h"

class Button;
class Canvas;
class LocalizedLabel;
class RaycastDispatcher;

// Something in the world that can be tapped, opened, upgraded and staffed. It lives on a pooled template, and what
// it listens to ends when it is disabled.
class AssemblyInteractableView : public View, public IAssemblyInteractable, public IManagableView, public IRenderable {
    REFLECTED(AssemblyInteractableView);

    void SetIsTapInteractive(bool interactive) override;
    void SetIsUpgradeAvailable(bool isAvailable) override;
    void SetIsManagerUpgradeAvailable(bool isAvailable) override;
    void SetCameraForCanvas(Camera* camera) override;
    void SetPlaySounds(bool play) override {}
    void PlaySound(std::string_view soundName) override {}

    void SetManagerActive(bool active) override;
    void SetManagerObject(const Ref<SceneObject>& original) override;
    bool ManagerActive() const { return _managerActive; }
    const Ref<SceneObject>& ManagerGameObject() const { return _managerGameObject; }

    bool IsRendererVisible() const override { return _isRendererVisible; }
    void SetIsRendererVisible(bool visible) override { _isRendererVisible = visible; }

    // The level button, on which the camera locks while the element's window is open.
    Ref<SceneObject> SelectButtonTransform() const;

    Event<Ref<SceneObject>> ManagerInstantiated;
    Event<bool> ManagerActivationChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // All of SetManagerActive but showing and hiding the model.
    void AnnounceManager(bool active);

    Ref<LocalizedLabel> _selectAssemblyElementButtonLevelLabel;
    Ref<SceneObject> _managerModelParent;
    // Optional.
    Ref<RaycastDispatcher> _tapElementRaycastDispatcher;
    std::vector<Ref<Canvas>> _worldSpaceCanvas;
    DisposableGroup _disposable;

private:
    Ref<Button> _selectAssemblyElementButton;
    Ref<RaycastDispatcher> _managerRaycastDispatcher;
    // Both optional.
    Ref<SceneObject> _upgradeAvailableIndicator;
    Ref<SceneObject> _managerRankUpArrow;

    Ref<SceneObject> _managerPoolGameObject;
    Ref<SceneObject> _managerGameObject;
    bool _managerActive = false;
    bool _isRendererVisible = false;
};
