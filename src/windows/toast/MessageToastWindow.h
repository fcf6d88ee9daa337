#pragma once

#include <optional>
#include <vector>

#include "ui/window/UIWindow.h"

class CanvasGroup;
class Text;

class IMessageToast {
public:
    virtual ~IMessageToast() = default;
    virtual void SetMessage(std::string_view message) = 0;
    // The same news in other words: its time runs on.
    virtual void Reword(std::string_view message) = 0;
    // How long the news has been in sight: it may wait out of sight for room.
    virtual float SecondsSeen() const = 0;
    // For the answer to a tap, UIWindow::WindowsShown() as it was asked for. A window that has shown since lies over
    // what was tapped: the answer is outdated, and stays out of sight while it goes.
    virtual void SetAskedFor(std::optional<unsigned> windowsShown) = 0;
    virtual bool Outdated() const = 0;
    virtual bool AnswersATap() const = 0;
};

// One line of news that takes no taps. It stands below the objectives, or out of the way if the title of a window or
// the tutorial's arrow is there: the news waits for nobody, but must not hide what the player is asked to look at.
class MessageToastWindow : public UIWindow, public IMessageToast {
    REFLECTED(MessageToastWindow);

    void SetMessage(std::string_view message) override;
    void Reword(std::string_view message) override;
    float SecondsSeen() const override { return _secondsSeen; }
    void SetAskedFor(std::optional<unsigned> windowsShown) override { _askedFor = windowsShown; }
    bool Outdated() const override { return _askedFor && *_askedFor != UIWindow::WindowsShown(); }
    bool AnswersATap() const override { return _askedFor.has_value(); }

    // How far down, in pixels, a toast whose place is `rest` goes to keep `gap` clear of these, the shortest way,
    // staying above `floor`; it may rise, to a top at `ceiling`, only if one is given, and then it only rises, as it
    // is over a window, unless `bothWays`, as over a show that hides the whole screen. All in screen pixels, y up. It
    // stays put if no place is clear.
    static float DropToClear(const Rect& rest, const std::vector<Rect>& obstacles, float floor,
                             std::optional<float> ceiling = std::nullopt, float gap = 8, bool bothWays = false);
    // The same, or none if no place is clear.
    static std::optional<float> ClearDrop(const Rect& rest, const std::vector<Rect>& obstacles, float floor,
                                          std::optional<float> ceiling = std::nullopt, float gap = 8,
                                          bool bothWays = false);

    // It only places the toast: that rests while the window is hidden.
    bool OnlyShows() const override { return true; }

private:
    static constexpr float FadeSeconds = 0.15f;

    void LateUpdate() override;
    // What the toast keeps clear of, and what lies under it.
    enum class Under { Club, Window, Show };
    static std::vector<Rect> Obstacles(Under& under);

    Ref<Text> _messageLabel;
    Ref<SceneObject> _toast;
    Ref<CanvasGroup> _shade;
    std::optional<Vector2> _restPosition;
    float _secondsSeen = 0;
    bool _waitsForTheShow = false;
    std::optional<unsigned> _askedFor;
};
