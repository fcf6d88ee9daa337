#pragma once

#include "world/biome/BiomeCategoryEnum.h"
#include "world/elements/TransportView.h"
#include "world/train/IAssemblyTrainView.h"
#include "world/train/TrainSound.h"

class CargoLabel;
class LeveledProps;

// A site's trains as the player sees them: the bar with its money pile, and a waiter for each train.
// It stands at the site's origin. An index for which the template has no label is ignored.
class BarTransportView : public TransportView, public IAssemblyTrainView {
    REFLECTED(BarTransportView);

    // The pile is at its largest with this many trayfuls.
    static constexpr double CapacityMultiplier = 10;

    void SetBuildingVisuals(BiomeCategoryEnum biome);
    void SetMoneyProgress(BigValue cargo);
    void SetLevel(int trainIdx, int level) override;
    void Reset() override { ResetBuilding(); }

    void SetLocomotivePrefab(int trainIdx, const Ref<TrainCartView>& original) override;
    void ResetLocomotivePrefab(int trainIdx);
    Ref<TrainCartView> TryGetTrain(int trainIdx) const;
    // A waiter pulls nothing.
    void SetCartPrefab(const Ref<TrainCartView>&) override {}
    void SetNumCars(int, int) override {}

    void SetCargo(int trainIdx, BigValue cargo) override;
    void SetCapacity(int trainIdx, BigValue capacity) override;
    void SetStatus(int trainIdx, TrainStatus status) override;
    void SetTrainTrackPosition(int trainIdx, const TrainTrack& track, float distance) override;

    void SetPlaySounds(bool play) override;
    void PlaySound(std::string_view soundName) override {
        TrainSound::PlayOnce(soundName, AssemblyLocomotiveTransform());
    }
    void SetIsRendererVisible(bool visible) override;
    Ref<SceneObject> AssemblyLocomotiveTransform() const override;
    Vector3 ZoomCameraOffset() const override { return _zoomCameraOffset; }

private:
    struct Waiter {
        Ref<TrainCartView> original, instance;
        BigValue cargo;
        bool unloading = false;
    };

    bool HasPlaceFor(int trainIdx) const { return trainIdx >= 0 && trainIdx < std::ssize(_waiters); }
    void ShowCargo(int trainIdx);
    void UpdateCargo();

    Ref<SceneObject> _waitersParent;
    std::vector<Ref<CargoLabel>> _cargoLabels;
    std::string _sound;

    std::vector<Waiter> _waiters;
    Ref<LeveledProps> _moneyPile;
    TrainSound _noise;
    Subscription _locomotiveDisposable;
    // Of one tray.
    BigValue _capacity = 1;
};
