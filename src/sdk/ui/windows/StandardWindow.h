#pragma once

#include "sdk/ui/windows/FocusableWindow.h"

namespace Helvanta::UI {

// A full screen with back history: showing one hides the one below first, hiding it shows that one again.
class StandardWindow : public FocusableWindow, public IHistoryTrigger {
    REFLECTED(StandardWindow);

    void ReactOnShowCall(IHistoryTrigger& newTopWindow, std::function<void()> continueTransition,
                         std::function<void()> failAction) override;
    void ReactOnHideCall(IHistoryTrigger& prevTopWindow) override;
    bool SupportsSimultaneousTransition() const override { return supportsSimultaneousTransition; }
    bool HidesWhenNextWindowShows() const override { return true; }

    // Both windows must support it for a hide and a show to run at once.
    bool supportsSimultaneousTransition = false;

protected:
    void RunExecuteShow(Internal::ShowArgs args) override;
    void ShowFailed(Internal::ShowArgs args) override;
    void ShowSuccessful(Internal::ShowArgs args) override;
    void ExecuteHide(Internal::HideArgs args) override;
    void HideFailed(Internal::HideArgs args) override;
    void HideSuccessful(Internal::HideArgs args) override;
};

}  // namespace Helvanta::UI
