#pragma once

#include "world/elements/AssemblyElementMediator.h"

class AssemblyCrane;
class ClubSight;
class IAssemblyCraneView;

struct AssemblyCraneData : AssemblyElementData {
    using AssemblyElementData::AssemblyElementData;
};

// Binds a view to its site's cranes, worker by worker, and sets one loading at a tap.
class AssemblyCraneMediator : public AssemblyElementMediator {
protected:
    void SetMediatorData() override;
    AssemblyCrane& Crane() const;
    // How far up the screen the cranes are held while their window is open, as a fraction.
    virtual float FramingHeight() const { return 0.7f; }

    Ref<IAssemblyCraneView> _craneView;

private:
    void OnTap() override;
    void OnSelect() override;
    void OnReset() override;
    // While the club is out of sight the workers stay where they are, and they take their places again as it comes
    // into view.
    void BindWorker(int index);
    void PlaceWorker(int index);

    Ref<ClubSight> _sight;
};
