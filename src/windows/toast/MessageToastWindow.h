#pragma once

#include <optional>
#include <vector>

#include "ui/window/UIWindow.h"

class Text;

class IMessageToast {
public:
    virtual ~IMessageToast() = default;
    virtual void SetMessage(std::string_view message) = 0;
};

// One line of news that takes no taps. It stands below the objectives, or lower if the title of a window or the
// tutorial's arrow is there: the news waits for nobody, but must not hide what the player is asked to look at.
class MessageToastWindow : public UIWindow, public IMessageToast {
    REFLECTED(MessageToastWindow);

    void SetMessage(std::string_view message) override;

    // How far down, in pixels, a toast whose place is `rest` goes to keep clear of these, and above `floor`;
    // all in screen pixels, y up. It stays put if nothing lower is clear.
    static float DropToClear(const Rect& rest, const std::vector<Rect>& obstacles, float floor);

private:
    void LateUpdate() override;
    static std::vector<Rect> Obstacles();

    Ref<Text> _messageLabel;
    Ref<SceneObject> _toast;
    std::optional<Vector2> _restPosition;
};
