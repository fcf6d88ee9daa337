#pragma once

#include "world/buildings/StageLook.h"
#include "world/elements/LineElementMediator.h"

class AssemblyLine;
class DanceStageView;

struct DanceStageData : AssemblyElementData {
    using AssemblyElementData::AssemblyElementData;

    Ref<AssemblyLine> Line;
    Sprite TableNumberIcon;
    bool RightVariant = false;
    StageLook Look;
};

// Binds a stage to its line, once the company's rank has reached it, and turns taps into dancing and buying.
class DanceStageViewMediator : public LineElementMediator {
public:
    // Its per-frame work only moves the dance's progress ring.
    bool OnlyShows() const override { return true; }

private:
    void SetMediatorData() override;
    void Update() override;

    void OnTap() override;
    void OnReset() override;

    void BindProduction();
    void BindBoosters();
    // Also says when the takings will have paid a price far out of reach.
    void RefreshAffordability() override;
    void HandleGlobalBoostVisualEffects();

    IUnlockableView& UnlockableView() override;
    void ShowLevel(int level) override;
    Vector3 CashParticlePosition() const override;

    Ref<DanceStageView> _stage;
};
