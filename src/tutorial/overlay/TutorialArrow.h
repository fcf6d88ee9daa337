#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Camera;

// Where the arrow stands. Without a camera, positions are screen pixels.
struct ArrowPlacement {
    Ref<Camera> cam;
    // Of its tip, and of the middle of what it points at.
    Vector3 worldPosition;
    Vector3 targetPosition;
    Vector2 direction{0, -1};
    // The dialogs and popups over which it may show.
    std::vector<std::string> displayableWindows;
};

class ITutorialArrow {
public:
    virtual ~ITutorialArrow() = default;

    // Both are ignored while someone of a higher priority shows the arrow.
    virtual void ShowArrow(ArrowPlacement placement, int priority) = 0;
    virtual void HideArrow(int priority) = 0;
    virtual bool IsVisible() const = 0;
    virtual int GetPriority() const = 0;
    // Hides it, whoever shows it.
    virtual void Dispose() = 0;
};

// The one bobbing pointer that all steps share. It keeps out of sight while something else has the player's attention.
class TutorialArrow : public Component, public ITutorialArrow {
    REFLECTED(TutorialArrow);

    static constexpr int NoPriority = std::numeric_limits<int>::min();

    // False during a celebration, and under a dialog or popup that is none of these.
    static bool MayDisplay(const std::vector<std::string>& displayableWindows);

    void ShowArrow(ArrowPlacement placement, int priority) override;
    void HideArrow(int priority) override;
    bool IsVisible() const override { return Node().ActiveInHierarchy(); }
    int GetPriority() const override { return _currentPriority; }
    void Dispose() override { HideArrow(std::numeric_limits<int>::max()); }

    bool IsDisplayed() const;
    // While a step shows it, whether it may show over that dialog or popup: one that the lesson leads into.
    bool LeadsInto(const std::string& windowName) const;
    Vector2 TargetOnScreen() const { return ToScreen(_placement.targetPosition); }

    // The screen pixels that the picture sweeps as it bobs with its tip there.
    Rect FootprintAt(Vector2 tip, Vector2 direction) const;
    // The same where it stands now, while it shows.
    std::optional<Rect> Footprint() const;

private:
    void LateUpdate() override { Refresh(); }
    void Refresh();
    Vector2 ToScreen(Vector3 position) const;
    float Scale() const;

    // Points to the right, with its tip at this object.
    Ref<SceneObject> _picture;
    // In canvas units: how far it backs off once a second, and how far inside the screen it stays.
    float _bobDistance = 50;
    float _screenMargin = 0;

    ArrowPlacement _placement;
    Vector2 _restingTip;
    int _currentPriority = NoPriority;
};
