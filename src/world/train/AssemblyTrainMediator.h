#pragma once

#include "world/elements/AssemblyElementMediator.h"

class AssemblyTrain;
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
    // Places that train's locomotive, and has it follow the model for as long as `group` holds.
    void BindTrain(int trainIdx, AssemblyTrain& train, DisposableGroup& group);
    AssemblyTrain& Train() const;

    Ref<IAssemblyTrainView> _trainView;

private:
    void OnTap() override;
    void OnSelect() override;
    void OnReset() override;
};
