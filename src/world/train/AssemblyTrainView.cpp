/*
 * Shows one train as a row of pooled vehicles with the locomotive in front, and ignores the train
 * index it is given. Cargo divided by capacity gives the load in full vehicles, which CarLoad
 * turns into a look for each container. The status decides whether that load is drawn as filling
 * or as emptying. A locomotive must be set before cargo, capacity or position arrives, since those
 * calls use the first vehicle.
 */
#include "world/train/AssemblyTrainView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/input/RaycastDispatcher.h"
#include "world/props/RendererableVisibilityComponent.h"
#include "world/train/CarLoad.h"
#include "world/train/TrainCartView.h"

DESCRIBE(AssemblyTrainView) {
    using Self = AssemblyTrainView;
    type.Base<AssemblyInteractableView>()
        .Field("cargoLabel", &Self::_cargoLabel)
        .Field("guiParentTransform", &Self::_guiParentTransform)
        .Field("trainCarsParent", &Self::_trainCarsParent)
        .Field("upgradeRequiredIndicator", &Self::_upgradeRequiredIndicator)
        .Field("upgradeTooltip", &Self::_upgradeTooltip)
        .Field("upgradeCoveringParticles", &Self::_upgradeCoveringParticles)
        .Field("upgradeNormalSound", &Self::_upgradeNormalSound)
        .Field("sound", &Self::_sound)
        .Field("ZoomCameraOffset", &Self::_zoomCameraOffset);
}

void AssemblyTrainView::SetLocomotivePrefab(int, const Ref<TrainCartView>& original) {
    // A null prefab leaves the present locomotive in place.
    if (!original) return;
    Ref<TrainCartView>& locomotive = _trainCars.front();
    // The old locomotive is recycled under the prefab it was made from, so this has to run before
    // _locomotivePrefab is replaced.
    ExtensionMethodsPoolManager::Recycle(locomotive, _locomotivePrefab);
    _locomotivePrefab = original;
    locomotive = ExtensionMethodsPoolManager::GetPoolObject(original, _trainCarsParent);
    locomotive->GetComponentInChildren<RendererableVisibilityComponent>(true)->SetRenderable(this);
    _tapElementRaycastDispatcher = locomotive->GetComponentInChildren<RaycastDispatcher>();
    _locomotiveDisposable =
        _tapElementRaycastDispatcher->DispatchRaycastAction.Subscribe([this] { TapAssemblyElement(); });
}

void AssemblyTrainView::SetNumCars(int, int numCars) {
    // The first slot stays even at a count of 0, since other methods read the front of the list.
    while (std::ssize(_trainCars) > std::max(numCars, 1)) {
        ExtensionMethodsPoolManager::Recycle(_trainCars.back(), _trainCarPrefab);
        _trainCars.pop_back();
    }
    // The count includes the locomotive, so a count of 3 asks for two cars behind it.
    while (_trainCarPrefab && std::ssize(_trainCars) < numCars) {
        _trainCars.push_back(ExtensionMethodsPoolManager::GetPoolObject(_trainCarPrefab, _trainCarsParent));
        // A vehicle from the pool may still look as it did in its last use, so its container goes
        // back to the plain look.
        _trainCars.back()->LoadingVisuals().SetContainerLoading(false, false);
    }
}

// Places the locomotive at `distance` and each car behind the vehicle ahead of it. The next
// distance is taken from the point just set, less that vehicle's length: if the locomotive's point
// reports 100 and its length is 20, the first car is asked for at 80.
void AssemblyTrainView::SetTrainTrackPosition(int, const TrainTrack& track, float distance) {
    float lengthAhead = _trainCars.front()->GetLength();
    for (const Ref<TrainCartView>& car : _trainCars) {
        car->SetTrackPoint(track.GetCurvePointFromDistance(distance, lengthAhead));
        lengthAhead = car->GetLength();
        distance = car->GetCurvePoint().Distance - lengthAhead;
    }
    // Runs after the loop, so that the labels get the locomotive's new position.
    _guiParentTransform->SetPosition(AssemblyLocomotiveTransform()->Position());
}

Ref<SceneObject> AssemblyTrainView::AssemblyLocomotiveTransform() const {
    return _trainCars.front() ? &_trainCars.front()->Node() : nullptr;
}

void AssemblyTrainView::SetLevel(int, int level) {
    const int previous = std::exchange(_currentLevel, level);
    // A previous level of 0 means that none was shown yet, so the first report is silent: 0 to 5
    // only sets the label, while 5 to 6 also plays the sound and the particles. Repeating a level,
    // as a reset does, is silent too.
    if (previous != 0 && level > previous) {
        Systems::Get<BrintAudioSystem>()->Play(_upgradeNormalSound);
        _upgradeCoveringParticles->Play();
    }
    _selectAssemblyElementButtonLevelLabel->SetRawText(std::to_string(level));
}

void AssemblyTrainView::SetCargo(int, BigValue cargo) {
    _currentCargo = cargo;
    // A capacity of 0 counts as an empty train and avoids a division by zero.
    _currentLoadProgress = _capacity > 0 ? BigValue::Percentage(cargo, _capacity) : 0;
    ShowCargoLabel();
    ShowContainers();
}

void AssemblyTrainView::SetCapacity(int, BigValue capacity) {
    _capacity = capacity;
    // Redraws with the load from the last SetCargo; only the next SetCargo measures the cargo by
    // this capacity.
    ShowContainers();
}

void AssemblyTrainView::SetStatus(int, TrainStatus status) {
    _unloading = status == TrainStatus::Unloading;
    SetIsTapInteractive(status == TrainStatus::Davo);
    if (status == TrainStatus::Davo) _unloadInitialValue = 0;
    // Keeps the load on arrival, which WhileUnloading compares with the falling load to find the
    // vehicle being emptied. It must be read before the first cargo change of the unloading.
    if (_unloading) _unloadInitialValue = _currentLoadProgress;
}

void AssemblyTrainView::ShowCargoLabel() {
    // The text is built only while it can be seen; SetIsRendererVisible brings it up to date
    // later.
    if (IsRendererVisible()) _cargoLabel->SetText("<sprite name=\"coin\">" + _currentCargo.ToString());
}

void AssemblyTrainView::ShowContainers() {
    using enum CarLoad::Look;
    for (int i = 0; i < std::ssize(_trainCars); ++i) {
        const auto [look, progress] = _unloading ? CarLoad::WhileUnloading(i, _currentLoadProgress, _unloadInitialValue)
                                                 : CarLoad::WhileLoading(i, _currentLoadProgress);
        // Only a partly filled container needs the fill material and a progress; a full one keeps
        // the default material.
        const bool changing = look == Loading || look == Unloading;
        ATransportLoadingVisuals& container = _trainCars[i]->LoadingVisuals();
        container.SetContainerActive(look != Hidden);
        container.SetContainerLoading(changing, look == Unloading);
        if (changing) container.SetLoadingProgress(progress, look == Unloading);
    }
}

void AssemblyTrainView::SetPlaySounds(bool play) {
    play ? _noise.StartLoop(_sound, AssemblyLocomotiveTransform()) : _noise.StopLoop();
}

void AssemblyTrainView::SetIsRendererVisible(bool visible) {
    // Goes first, because ShowCargoLabel asks whether the renderer is visible.
    AssemblyInteractableView::SetIsRendererVisible(visible);
    ShowCargoLabel();
}
