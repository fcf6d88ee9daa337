#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"

class Button;

// A bare offer of a stage's two boosts, for a layout that shows no timer. It only reports which was asked for.
class AssemblyLineBoostPanel : public Component {
    REFLECTED(AssemblyLineBoostPanel);

    virtual void AddListeners() {}
    virtual void RemoveListeners() { _disposables.Clear(); }
    void OnAdBoostInvoke() { OnLineBoostAd(); }
    void OnPermanentBoostInvoke() { OnLineBoostPermanent(); }

    Event<> OnLineBoostAd;
    Event<> OnLineBoostPermanent;

protected:
    DisposableGroup _disposables;
};

class AssemblyLineBoostPanelTypeC : public AssemblyLineBoostPanel {
    REFLECTED(AssemblyLineBoostPanelTypeC);

    void AddListeners() override;

private:
    Ref<Button> _lineBoostButtonAd;
    Ref<Button> _lineBoostButtonPermanent;
};
