#pragma once

#include "engine/render/Sprite.h"
#include "world/elements/AssemblyElementMediator.h"

class AssemblyLine;

namespace MarrokScripts::View {

class MarrokView;

struct MarrokLineData : AssemblyElementData {
    using AssemblyElementData::AssemblyElementData;

    Ref<AssemblyLine> Line;
    Sprite Icon;
    // Handed to the view with the plants.
    bool AllowBatching = false;
};

// Binds a line of the sibling layer to its view, as the stage's mediator does for the club, without the boosters'
// looks and with a countdown that is offered every frame.
class MarrokViewMediator : public AssemblyElementMediator {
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
    void LockStatusChangedHandler();
    void RefreshAffordability();
    void UnlockAssemblyLineSoftHandler();
    void SendCashParticlesToTrain();

    Ref<MarrokView> _view;
    Ref<AssemblyLine> _line;
};

}  // namespace MarrokScripts::View
