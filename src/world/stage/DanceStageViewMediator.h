#pragma once

#include "world/buildings/StageLook.h"
#include "world/elements/AssemblyElementMediator.h"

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
class DanceStageViewMediator : public AssemblyElementMediator {
private:
    void AddListeners() override;
    void SetMediatorData() override;
    void Unbind() override;
    void Update() override;

    void OnTap() override;
    void OnSelect() override;
    void OnReset() override;

    void BindUnlocking();
    void BindProduction();
    void BindBoosters();
    void LockStatusChangedHandler();
    void RefreshAffordability();
    void UnlockAssemblyLineSoftHandler();
    void SendCashParticlesToTrain();
    void HandleGlobalBoostVisualEffects();

    Ref<DanceStageView> _stage;
    Ref<AssemblyLine> _line;
};
