#pragma once

#include "ui/binding/Mediator.h"
#include "world/region/AIslandView.h"

class AssemblyIsland;
class AssemblySite;

struct IslandData : MediatorData {
    IslandData(AssemblyIsland& island, AssemblySite& site, int rank);

    Ref<AssemblyIsland> Island;
    Ref<AssemblySite> Site;
    int Rank;
    bool EnableProps;
};

// Keeps a region in step with its island: how long it is, and how far it and its lines are unlocked.
class IslandMediator : public Mediator<IslandData, AIslandView> {
private:
    void SetMediatorData() override;
    void RemoveListeners() override { ClearMediatorData(); }
    void ClearMediatorData() override;

    void BindUnlocking();
    void ShowLines();
    void ShowLockStatus();
    void ShowRank(int rank);

    DisposableGroup _bindings;
    Subscription _affordability;
};
