/*
 * Forwards taps on the two boost buttons to the panel's events, for its owner to act on.
 */
#include "windows/production/AssemblyLineBoostPanel.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(AssemblyLineBoostPanel) { type.Base<Component>(); }

DESCRIBE(AssemblyLineBoostPanelTypeC) {
    type.Base<AssemblyLineBoostPanel>()
        .Field("lineBoostButtonAd", &AssemblyLineBoostPanelTypeC::_lineBoostButtonAd)
        .Field("lineBoostButtonPermanent", &AssemblyLineBoostPanelTypeC::_lineBoostButtonPermanent);
}

void AssemblyLineBoostPanelTypeC::AddListeners() {
    // Either button may be absent. RemoveListeners clears these subscriptions; calling
    // AddListeners twice without it would raise each event twice per tap.
    if (_lineBoostButtonAd) _disposables += _lineBoostButtonAd->OnClick().Subscribe([this] { OnAdBoostInvoke(); });
    if (_lineBoostButtonPermanent)
        _disposables += _lineBoostButtonPermanent->OnClick().Subscribe([this] { OnPermanentBoostInvoke(); });
}
