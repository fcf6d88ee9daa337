/*
 * Turns clicks and raycasts on an element into its select and tap events, and shows what it is
 * told about upgrades and the manager. Subscriptions made in OnEnable are held in _disposable
 * until OnDisable. The manager's model comes from a pool, and the view remembers both the instance
 * and the template it was made from, so that it can hand the instance back.
 */
#include "world/elements/AssemblyInteractableView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "framework/log/BridgeLog.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "world/input/RaycastDispatcher.h"

DESCRIBE(TutorialShadowTarget) {
    type.Field("target", &TutorialShadowTarget::Target).Field("size", &TutorialShadowTarget::Size);
}

// Fields not listed here, such as the manager's instance and template, are filled in by the code
// at run time.
DESCRIBE(AssemblyInteractableView) {
    using Self = AssemblyInteractableView;
    type.Base<View>()
        .Field("upgradeAvailableIndicator", &Self::_upgradeAvailableIndicator)
        .Field("selectAssemblyElementButton", &Self::_selectAssemblyElementButton)
        .Field("selectAssemblyElementButtonLevelLabel", &Self::_selectAssemblyElementButtonLevelLabel)
        .Field("managerModelParent", &Self::_managerModelParent)
        .Field("managerRaycastDispatcher", &Self::_managerRaycastDispatcher)
        .Field("tapElementRaycastDispatcher", &Self::_tapElementRaycastDispatcher)
        .Field("worldSpaceCanvas", &Self::_worldSpaceCanvas)
        .Field("managerRankUpArrow", &Self::_managerRankUpArrow);
}

// The manager's dispatcher and the select button must be assigned; the promotion mark and the tap
// dispatcher may be missing. Without the latter, no tap is raised here.
void AssemblyInteractableView::OnEnable() {
    View::OnEnable();
    _disposable += _managerRaycastDispatcher->DispatchRaycastAction.Subscribe([this] { SelectAssemblyElement(); });
    _disposable += _selectAssemblyElementButton->OnClick().Subscribe([this] { SelectAssemblyElement(); });
    // The mark of a promotion to be had stands beside the button, and does what it does.
    if (const Ref<Button> mark = _managerRankUpArrow ? _managerRankUpArrow->GetComponent<Button>() : nullptr)
        _disposable += mark->OnClick().Subscribe([this] { SelectAssemblyElement(); });
    if (_tapElementRaycastDispatcher)
        _disposable += _tapElementRaycastDispatcher->DispatchRaycastAction.Subscribe([this] { TapAssemblyElement(); });
}

// Clearing here keeps a view that is enabled again from answering one click twice. While the
// application quits, neither the subscriptions nor the base are touched.
void AssemblyInteractableView::OnDisable() {
    if (Systems::ApplicationIsQuitting()) return;
    _disposable.Clear();
    View::OnDisable();
}

Ref<SceneObject> AssemblyInteractableView::SelectButtonTransform() const {
    return &_selectAssemblyElementButton->Node();
}

// Only taps on the element itself are switched; the level button and the manager still select it.
void AssemblyInteractableView::SetIsTapInteractive(bool interactive) {
    if (_tapElementRaycastDispatcher) _tapElementRaycastDispatcher->active.SetValue(interactive);
}

void AssemblyInteractableView::SetIsUpgradeAvailable(bool isAvailable) {
    if (_upgradeAvailableIndicator) _upgradeAvailableIndicator->SetActive(isAvailable);
}

void AssemblyInteractableView::SetIsManagerUpgradeAvailable(bool isAvailable) {
    if (_managerRankUpArrow) _managerRankUpArrow->SetActive(isAvailable);
}

void AssemblyInteractableView::SetCameraForCanvas(Camera* camera) {
    for (const Ref<Canvas>& canvas : _worldSpaceCanvas) canvas->SetWorldCamera(camera);
}

void AssemblyInteractableView::SetManagerObject(const Ref<SceneObject>& original) {
    if (!original) return;
    // Must come before the template is replaced: on a change from A to B, the old instance has to
    // go back together with A.
    ExtensionMethodsPoolManager::Recycle(_managerGameObject, _managerPoolGameObject);
    _managerPoolGameObject = original;
    _managerGameObject = ExtensionMethodsPoolManager::GetPoolObject(original, _managerModelParent);
    // A model without a renderer is only logged; it is still placed and announced.
    if (!_managerGameObject->GetComponentInChildren<MeshRenderer>(true))
        BridgeLog::LogError("missing renderer in model " + original->Name(), LogMessageType::FILELOADING);
    _managerGameObject->SetLocalPosition({});
    _managerGameObject->SetLocalRotation({});
    // Raised last, so that listeners receive a model already in place and ManagerGameObject()
    // agrees with it.
    ManagerInstantiated(_managerGameObject);
}

// Listeners hear of the change before the model's parent is shown or hidden.
void AssemblyInteractableView::SetManagerActive(bool active) {
    AnnounceManager(active);
    _managerModelParent->SetActive(active);
}

// The flag is set before the event, so a listener that asks ManagerActive() gets the new value.
// The raycast target goes with the manager, while the level button goes on working.
void AssemblyInteractableView::AnnounceManager(bool active) {
    _managerActive = active;
    ManagerActivationChanged(active);
    _managerRaycastDispatcher->Node().SetActive(active);
}
