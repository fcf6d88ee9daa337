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

// One line of news that takes no taps. It stands below the objectives, or out of the way if the title of a window or
// the tutorial's arrow is there: the news waits for nobody, but must not hide what the player is asked to look at.
class MessageToastWindow : public UIWindow, public IMessageToast {
    REFLECTED(MessageToastWindow);

    void SetMessage(std::string_view message) override;

    // How far down, in pixels, a toast whose place is `rest` goes to keep `gap` clear of these, the shortest way,
    // staying above `floor`; it may rise, to a top at `ceiling`, only if one is given, and then it only rises, as it
    // is over a window. All in screen pixels, y up. It stays put if no place is clear.
    static float DropToClear(const Rect& rest, const std::vector<Rect>& obstacles, float floor,
                             std::optional<float> ceiling = std::nullopt, float gap = 8);
    // The same, or none if no place is clear.
    static std::optional<float> ClearDrop(const Rect& rest, const std::vector<Rect>& obstacles, float floor,
                                          std::optional<float> ceiling = std::nullopt, float gap = 8);

    // It only places the toast: that rests while the window is hidden.
    bool OnlyShows() const override { return true; }

private:
    void LateUpdate() override;
    // Also tells whether a window dims the screen.
    static std::vector<Rect> Obstacles(bool& dimmed);

    Ref<Text> _messageLabel;
    Ref<SceneObject> _toast;
    std::optional<Vector2> _restPosition;
};
