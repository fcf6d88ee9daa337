#pragma once

#include "ui/window/UIWindow.h"

class Image;
class Text;

// A house ad for one of the maker's other games, as the mediation's stand-in shows it: the game, a countdown, and
// a close button once the ad has been watched to the end.
class PlaceholderAdWindow : public UIWindow {
    REFLECTED(PlaceholderAdWindow);

    void SetGame(const std::string& title, const std::string& tagline, const std::string& icon,
                 const std::string& tone);
    // Seconds left; at 0 the countdown gives way to the close button, and a rewarded ad's to word of its reward.
    void SetSecondsLeft(double seconds, bool rewarded);

    Event<> PlayClicked;
    Event<> CloseClicked;

private:
    void AddListeners() override;

    Ref<Text> _title;
    Ref<Text> _tagline;
    Ref<Image> _icon;
    Ref<Image> _panel;
    Ref<Text> _countdown;
    Ref<SceneObject> _countdownChip;
    Ref<SceneObject> _earned;
    Ref<Button> _play;
    Ref<Button> _close;
};
