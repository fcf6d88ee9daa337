#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/reflection/Enum.h"
#include "engine/ui/UiComponent.h"
#include "framework/systems/GameSystem.h"

class CanvasGroup;
class RectTransform;

enum class PivotPlacement { TopHud, BottomHud, LineOverview, CraneOverview, TrainOverview, TutorialLineOverview };
DESCRIBE_ENUM(PivotPlacement, TopHud, BottomHud, LineOverview, CraneOverview, TrainOverview, TutorialLineOverview);
enum class PivotPosition { Worldspace, Local };
DESCRIBE_ENUM(PivotPosition, Worldspace, Local);
enum class PivotAnchor { Top, Bottom };
DESCRIBE_ENUM(PivotAnchor, Top, Bottom);

// Marks the edge of a HUD bar or a sheet beyond which the world can be seen.
class ScreenAreaPivot : public Component {
    REFLECTED(ScreenAreaPivot);

    PivotPlacement Placement() const { return _pivotPlacement; }
    // In pixels from the bottom of the screen.
    float GetVerticalPosition() const;

private:
    void Awake() override;

    PivotPlacement _pivotPlacement = PivotPlacement::TopHud;
    PivotPosition _pivotPosition = PivotPosition::Worldspace;
    PivotAnchor _pivotAnchor = PivotAnchor::Top;
    float _verticalOffset = 0;
};

// A control that stands out from a bar over the club, as the club's tabs do. The club's signs keep out from under it
// while it shows.
class ScreenAreaCover : public UiComponent {
    REFLECTED(ScreenAreaCover);

    bool Shows() const;

private:
    void Awake() override;

    Ref<CanvasGroup> _group;
};

// Knows where the interface ends, so that the camera can frame the world in what is left. All in screen pixels.
class ScreenAreaSystem : public GameSystem {
    REFLECTED(ScreenAreaSystem);

    void Inject(ScreenAreaPivot& pivot) { _pivots[pivot.Placement()] = &pivot; }
    void Inject(ScreenAreaCover& cover) { _covers.emplace_back(&cover); }

    // Without a pivot, the top of the screen for the top HUD and its bottom for all others.
    float GetVerticalPosition(PivotPlacement placement) const;
    Rect GetRectBetweenPivots(PivotPlacement bottom, PivotPlacement top) const;
    float GetPointBetweenPivots(PivotPlacement bottom, PivotPlacement top, float point) const;
    // Where the controls that stand out over the club show this frame.
    const std::vector<Rect>& Covers();
    // The same, but for those in `node` or under it: what it has to stand clear of, if it covers itself.
    std::vector<Rect> CoversOutside(const SceneObject& node);
    // Where the club's signs stand, as each last placed itself: the amounts carried past them give way to them. None
    // for a sign that draws nothing.
    void SetSign(const Object& sign, std::optional<Rect> drawn);
    const std::map<const Object*, Rect>& Signs() const { return _signs; }

private:
    std::map<PivotPlacement, Ref<ScreenAreaPivot>> _pivots;
    std::vector<Ref<ScreenAreaCover>> _covers;
    std::vector<Rect> _coverRects;
    std::int64_t _coversFrame = -1;
    std::map<const Object*, Rect> _signs;
};

// For checking pivots: stretches a rectangle between two of them.
class ScreenAreaTest : public Component {
    REFLECTED(ScreenAreaTest);

private:
    void Update() override;

    Ref<RectTransform> _rectTransform;
    PivotPlacement _bottomPivot = PivotPlacement::BottomHud;
    PivotPlacement _topPivot = PivotPlacement::TopHud;
};
