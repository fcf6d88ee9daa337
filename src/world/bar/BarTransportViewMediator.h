#pragma once

#include "world/train/AssemblyTrainMediator.h"

class BarTransportView;

// Gives the bar its building, its money pile, and a waiter for each of the site's trains that is in use.
class BarTransportViewMediator : public AssemblyTrainMediator {
private:
    void SetMediatorData() override;
    void Unbind() override;
    void UpdateTrains() override;
    float FramingHeight() const override;

    void DismissWaitersFrom(int trainIdx);
    void HandOverWaiter(int trainIdx, AssemblyTrain& train);

    Ref<BarTransportView> _bar;
    // One for each bonus train in use.
    std::vector<std::unique_ptr<DisposableGroup>> _bonusWaiters;
};
