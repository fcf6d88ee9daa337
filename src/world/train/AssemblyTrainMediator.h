#pragma once

#include "world/elements/AssemblyElementMediator.h"

class AssemblyTrain;
class ClubSight;
class IAssemblyTrainView;

struct AssemblyTrainMediatorData : AssemblyElementData {
    using AssemblyElementData::AssemblyElementData;
};

// Binds a view to its site's train, and starts the train at a tap.
class AssemblyTrainMediator : public AssemblyElementMediator {
protected:
    void SetMediatorData() override;
    void Unbind() override;

    // How far up the screen the train is held while its window is open, as a fraction.
    virtual float FramingHeight() const { return 0.7f; }
    // With every change in the number of cars.
    virtual void UpdateTrains();
    // Places that train's locomotive, and has it follow the model for as long as `group` holds. While the club is
    // out of sight the locomotive stays where it is, and it takes its place again as the club comes into view.
    void BindTrain(int trainIdx, AssemblyTrain& train, DisposableGroup& group);
    AssemblyTrain& Train() const;

    void PlaceTrain(int trainIdx, const AssemblyTrain& train);

    Ref<IAssemblyTrainView> _trainView;

private:
    Ref<ClubSight> _sight;

    void OnTap() override;
    void OnSelect() override;
    void OnReset() override;
};
