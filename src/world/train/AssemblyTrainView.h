/*
 * Declares the view that AssemblyTrainMediator drives through IAssemblyTrainView. Its state falls
 * into two parts: the vehicles taken from pools together with the prefabs they go back to, and the
 * last cargo, capacity, status and level, from which labels and containers are redrawn. The
 * setters may come in any order once the locomotive is there, but the load is worked out only in
 * SetCargo, so that has to follow a change of capacity.
 */
#pragma once

#include "world/elements/AssemblyInteractableView.h"
#include "world/train/IAssemblyTrainView.h"
#include "world/train/TrainSound.h"

class ParticleSystem;
class Text;

// A site's train as a locomotive that pulls a car for each further load. It stands at the site's origin.
class AssemblyTrainView : public AssemblyInteractableView, public IAssemblyTrainView, public IUpgradeTooltipsView {
    REFLECTED(AssemblyTrainView);

    // The locomotive comes first, and counts as a car.
    void SetLocomotivePrefab(int trainIdx, const Ref<TrainCartView>& original) override;
    // Only stores the prefab; cars are made from it by the next SetNumCars, and none while it is
    // null.
    void SetCartPrefab(const Ref<TrainCartView>& original) override { _trainCarPrefab = original; }
    void SetNumCars(int trainIdx, int numCars) override;
    void SetTrainTrackPosition(int trainIdx, const TrainTrack& track, float distance) override;

    void SetLevel(int trainIdx, int level) override;
    void SetCargo(int trainIdx, BigValue cargo) override;
    void SetCapacity(int trainIdx, BigValue capacity) override;
    void SetStatus(int trainIdx, TrainStatus status) override;
    void Reset() override {}

    // The indicator's own active flag is the state, so the getters below read it back without a
    // copy that could drift.
    void SetUpgradeRequireBadgeState(bool state) override { _upgradeRequiredIndicator->SetActive(state); }
    void SetUpgradeRequiredTooltipState(bool state) override { _upgradeTooltip->SetActive(state); }
    bool GetUpgradeRequiredBadgeState() const override { return _upgradeRequiredIndicator->ActiveSelf(); }
    bool GetUpgradeRequiredTooltipState() const override { return _upgradeTooltip->ActiveSelf(); }

    void SetPlaySounds(bool play) override;
    void PlaySound(std::string_view soundName) override {
        TrainSound::PlayOnce(soundName, AssemblyLocomotiveTransform());
    }
    void SetIsRendererVisible(bool visible) override;
    Ref<SceneObject> AssemblyLocomotiveTransform() const override;
    Vector3 ZoomCameraOffset() const override { return _zoomCameraOffset; }

private:
    void ShowCargoLabel();
    void ShowContainers();

    Ref<Text> _cargoLabel;
    // Follows the locomotive.
    Ref<SceneObject> _guiParentTransform;
    Ref<SceneObject> _trainCarsParent;
    Ref<SceneObject> _upgradeRequiredIndicator, _upgradeTooltip;
    Ref<ParticleSystem> _upgradeCoveringParticles;
    std::string _upgradeNormalSound = "upgrade_factory_normal";
    std::string _sound;
    Vector3 _zoomCameraOffset;

    // The prefabs that the present vehicles came from, needed to recycle them.
    Ref<TrainCartView> _locomotivePrefab, _trainCarPrefab;
    // Starts with one empty slot for the locomotive and never gets shorter than that, so front()
    // is valid even before a prefab is set, though it may hold null.
    std::vector<Ref<TrainCartView>> _trainCars{nullptr};
    // The tap subscription on the present locomotive, replaced along with it.
    Subscription _locomotiveDisposable;
    TrainSound _noise;
    BigValue _currentCargo, _capacity;
    // In full vehicles: now, and when the unloading began.
    float _currentLoadProgress = 0;
    float _unloadInitialValue = 0;
    // Chooses between CarLoad's two calculations at each redraw.
    bool _unloading = false;
    // Zero until the first level is reported.
    int _currentLevel = 0;
};
