#pragma once

#include "engine/core/async/Task.h"
#include "tutorial/overlay/ITutorialMessage.h"
#include "ui/localization/Words.h"
#include "ui/window/UIWindow.h"

// A step's hold on the one tutorial message, which closes with it. It keeps the message out of sight while the player
// is in a window that has nothing to do with the lesson: the settings, the ranks, a few offers, and any window that
// has come over the one that the message was shown over, unless the lesson's arrow leads into it. Nor does a window
// that is drawn over the message (an ad, a confirmation) ever lie over its words.
class TutorialMessageDisposableWrapper : public Object {
public:
    static constexpr const char* tutorialShowSoundName = "tutorial_show";

    ~TutorialMessageDisposableWrapper() override;

    // Ends when the words are on the screen, and says them again whenever the player changes the language. A message
    // that is open already only changes its text and place.
    Task<> ShowInfoMessage(Words words, TutorialMessagePlacementEnum placement);
    // Shows it, and closes it on a tap or the back key. For a moment neither counts.
    Task<> ShowUntilTap(Words words, TutorialMessagePlacementEnum placement, bool closeOnChestAnimation = false);
    void CloseInfoMessage();

    // These do nothing unless it holds the message.
    void SetText(Words words);
    void SetTitle(std::string_view locKey);
    void EnableOverrideSorting(int group);
    void DisableOverrideSorting();

    // Whether the message, shown over that window (none: over the club), is to be seen now.
    static bool IsToBeSeen(const UIWindow& message, const Ref<UIWindow>& over);

private:
    Ref<ITutorialMessage> Held() const;

    Ref<UIWindow> _over;
    Words _words{""};

    // Runs for as long as it holds the message.
    Subscription _settingsGuard;
    Subscription _languageChanges;
};
