#pragma once

#include "engine/ui/ImagePicture.h"
#include "ui/window/UIWindow.h"

class Image;
class Text;

// A house ad for one of the maker's other games, as the mediation's stand-in shows it: the game, a countdown, and
// a close button once the ad has been watched to the end. The game's icon is decoded on a worker, at best before the
// window opens (see IconPixels); its own picture stands in until it has come, and it goes when the window has hidden.
class PlaceholderAdWindow : public UIWindow {
    REFLECTED(PlaceholderAdWindow);

    // How many pixels the icon covers on this screen, read off the window's template so that it can be asked for
    // before the window first opens.
    static Vector2 IconPixels();

    void SetGame(const std::string& title, const std::string& tagline, const std::string& icon,
                 const std::string& tone);
    // Seconds left; at 0 the countdown gives way to the close button, and a rewarded ad's to word of its reward.
    void SetSecondsLeft(double seconds, bool rewarded);

    Event<> PlayClicked;
    Event<> CloseClicked;

private:
    void AddListeners() override;
    void OnHideAnimationEndHandler() override;

    Ref<Text> _title;
    Ref<Text> _tagline;
    Ref<Image> _icon;
    ImagePicture _picture;
    Ref<Image> _panel;
    Ref<Text> _countdown;
    Ref<SceneObject> _countdownChip;
    Ref<SceneObject> _earned;
    Ref<Button> _play;
    Ref<Button> _close;
};
