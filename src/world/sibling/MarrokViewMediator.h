#pragma once

#include "engine/render/Sprite.h"
#include "world/elements/LineElementMediator.h"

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
class MarrokViewMediator : public LineElementMediator {
private:
    void SetMediatorData() override;
    void Update() override;
    void OnTap() override;
    void OnReset() override;
    void BindProduction();

    IUnlockableView& UnlockableView() override;
    void ShowLevel(int level) override;
    Vector3 CashParticlePosition() const override;

    Ref<MarrokView> _view;
};

}  // namespace MarrokScripts::View
