#pragma once

#include "engine/core/async/Task.h"
#include "tutorial/overlay/ITutorialMessage.h"

// A step's hold on the one tutorial message. It keeps the message out of sight while the player is in a window that
// has nothing to do with the lesson.
class TutorialMessageDisposableWrapper : public Object {
public:
    static constexpr const char* tutorialShowSoundName = "tutorial_show";

    // Ends when the message is on the screen. One that is open already only changes its text and place.
    Task<> ShowInfoMessage(std::string locKey, TutorialMessagePlacementEnum placement);
    void CloseInfoMessage();
    void Dispose() { CloseInfoMessage(); }

    // These do nothing while no message is open.
    void SetTitle(std::string_view locKey);
    void EnableOverrideSorting(int group);
    void DisableOverrideSorting();

private:
    Subscription _settingsGuard;
    CancellationSource _opening;
};
