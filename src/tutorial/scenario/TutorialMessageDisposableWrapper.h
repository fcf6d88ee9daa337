#pragma once

#include "engine/core/async/Task.h"
#include "tutorial/overlay/ITutorialMessage.h"

// A step's hold on the one tutorial message, which closes with it. It keeps the message out of sight while the player
// is in a window that has nothing to do with the lesson.
class TutorialMessageDisposableWrapper : public Object {
public:
    static constexpr const char* tutorialShowSoundName = "tutorial_show";

    ~TutorialMessageDisposableWrapper() override;

    // Takes a key or a finished text, and ends when that is on the screen. A message that is open already only changes
    // its text and place.
    Task<> ShowInfoMessage(std::string locKey, TutorialMessagePlacementEnum placement);
    // Shows it, and closes it on a tap or the back key. For a moment neither counts.
    Task<> ShowUntilTap(std::string locKey, TutorialMessagePlacementEnum placement, bool closeOnChestAnimation = false);
    void CloseInfoMessage();

    // These do nothing unless it holds the message.
    void SetText(std::string_view locKey);
    void SetTitle(std::string_view locKey);
    void EnableOverrideSorting(int group);
    void DisableOverrideSorting();

private:
    Ref<ITutorialMessage> Held() const;

    // Runs for as long as it holds the message.
    Subscription _settingsGuard;
};
