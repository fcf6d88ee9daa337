/*
 * Carries the values of a site's train into its view, and taps and selections back to the model
 * and its window. SetMediatorData drops the old bindings, hands over the prefabs and then
 * subscribes to the train. The callbacks capture this object, so the groups that hold them must
 * not outlive it. Changes of position pass through ClubSight, while level, cargo, capacity, status
 * and car count are forwarded without that gate.
 */
#include "world/train/AssemblyTrainMediator.h"

#include "economy/site/AssemblySite.h"
#include "framework/log/BridgeLog.h"
#include "windows/production/ProductionWindows.h"
#include "world/assets/AssetContainer.h"
#include "world/region/ClubSight.h"
#include "world/train/IAssemblyTrainView.h"
#include "world/train/TrainCartView.h"

namespace {

// Logs an error and returns null both when the asset is missing and when it has no TrainCartView,
// so the result may be null.
Ref<TrainCartView> VehicleNamed(const std::string& name) {
    const Ref<SceneObject> original = AssetContainer::GetAssetByName(name);
    const Ref<TrainCartView> vehicle = original ? original->GetComponent<TrainCartView>() : nullptr;
    if (!vehicle) BridgeLog::LogError("Missing vehicle " + name, LogMessageType::FILELOADING);
    return vehicle;
}

}  // namespace

AssemblyTrain& AssemblyTrainMediator::Train() const { return _data->Site->GetAssemblyTrain(); }

void AssemblyTrainMediator::SetMediatorData() {
    // Drops the bindings of an earlier call, so that binding again doesn't report each change
    // twice.
    Unbind();
    _trainView = _typedView.As<IAssemblyTrainView>();
    AssemblyTrain& train = Train();
    BindElement(train);
    WatchForBottleneck(&AssemblySite::GetTrainOutputPerSecond);

    _sight = ClubSight::Of(_typedView->Node());
    // Comes before the NumCars subscription, because AssemblyTrainView adds no cars until it has a
    // prefab for them.
    _trainView->SetCartPrefab(VehicleNamed(train.cartPrefabName));
    _bindings += train.Level().Subscribe([this](int level) { _trainView->SetLevel(0, level); });
    BindTrain(0, train, _bindings);
    _bindings += train.NumCars.Subscribe([this] { UpdateTrains(); });
    // Comes last, because the view attaches its loop to the locomotive that BindTrain has set.
    _typedView->SetPlaySounds(true);
}

void AssemblyTrainMediator::Unbind() {
    if (_typedView) _typedView->SetPlaySounds(false);
    AssemblyElementMediator::Unbind();
}

void AssemblyTrainMediator::BindTrain(int trainIdx, AssemblyTrain& train, DisposableGroup& group) {
    // The locomotive goes first, because the view's cargo, capacity and position calls reach into
    // the first vehicle.
    _trainView->SetLocomotivePrefab(trainIdx, VehicleNamed(train.locomotivePrefabName));
    // The train is there whenever one of its own properties calls.
    group += train.Capacity.Subscribe([this, trainIdx, &train](BigValue capacity) {
        // The view measures cargo in full vehicles, so a new capacity needs the cargo sent again:
        // 30 is three loads at a capacity of 10, but two at 15.
        _trainView->SetCapacity(trainIdx, capacity);
        _trainView->SetCargo(trainIdx, train.CurrentCargo.Value());
    });
    group += train.CurrentStatus.Subscribe(
        [this, trainIdx](TrainStatus status) { _trainView->SetStatus(trainIdx, status); });
    group += train.CurrentCargo.Subscribe([this, trainIdx](BigValue cargo) { _trainView->SetCargo(trainIdx, cargo); });
    group += ClubSight::WhileInSight(_sight.Get(), [this, trainIdx, &train] {
        return train.TrainCurvePosition.Subscribe([this, trainIdx, &train] { PlaceTrain(trainIdx, train); });
    });
}

void AssemblyTrainMediator::PlaceTrain(int trainIdx, const AssemblyTrain& train) {
    if (const TrainTrack* track = train.GetTrainTrack())
        _trainView->SetTrainTrackPosition(trainIdx, *track, train.TrainCurvePosition.Value());
}

// Cars that were just added have neither load nor place, so both are sent again right after the
// count, without waiting for the next change or for the club to be in sight.
void AssemblyTrainMediator::UpdateTrains() {
    const AssemblyTrain& train = Train();
    _trainView->SetNumCars(0, train.NumCars.Value());
    _trainView->SetCargo(0, train.CurrentCargo.Value());
    if (const TrainTrack* track = train.GetTrainTrack())
        _trainView->SetTrainTrackPosition(0, *track, train.TrainCurvePosition.Value());
}

void AssemblyTrainMediator::OnTap() { Train().ManuallyActivateTrain(); }

void AssemblyTrainMediator::OnSelect() {
    if (ProductionWindows::IsAnySlidingIn()) return;
    ProductionWindows::OpenTrainWindow(
        *_data->Site, {_typedView->SelectButtonTransform(), _trainView->ZoomCameraOffset(), {0.5f, FramingHeight()}});
}

void AssemblyTrainMediator::OnReset() {
    _trainView->Reset();
    // The level may have been reported before the reset, or not have changed at all.
    _trainView->SetLevel(0, Train().Level().Value());
}
