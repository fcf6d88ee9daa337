#pragma once

#include "world/elements/AssemblyElementMediator.h"
#include "world/elements/ElementContracts.h"

class AssemblyLine;

// What the mediators of a line's view have alike, the club's stage and the sibling layer's field: the unlocking with
// soft currency, the tap and the selection, and the cash that goes to the train.
class LineElementMediator : public AssemblyElementMediator {
protected:
    // Unlocks on the view's tap, and binds anew when a rank-up reaches a line that was out of reach.
    void AddListeners() override;
    void Unbind() override;
    void OnSelect() override;

    void BindUnlocking();
    void LockStatusChangedHandler();
    virtual void RefreshAffordability();
    void UnlockAssemblyLineSoftHandler();
    void SendCashParticlesToTrain();

    // The view while bound.
    virtual IUnlockableView& UnlockableView() = 0;
    virtual void ShowLevel(int level) = 0;
    virtual Vector3 CashParticlePosition() const = 0;

    Ref<AssemblyLine> _line;
};
