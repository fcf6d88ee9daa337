#pragma once

#include <map>

#include "engine/core/reflection/Enum.h"
#include "framework/systems/GameSystem.h"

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

// Knows where the interface ends, so that the camera can frame the world in what is left. All in screen pixels.
class ScreenAreaSystem : public GameSystem {
    REFLECTED(ScreenAreaSystem);

    void Inject(ScreenAreaPivot& pivot) { _pivots[pivot.Placement()] = &pivot; }

    // Without a pivot, the top of the screen for the top HUD and its bottom for all others.
    float GetVerticalPosition(PivotPlacement placement) const;
    Rect GetRectBetweenPivots(PivotPlacement bottom, PivotPlacement top) const;
    float GetPointBetweenPivots(PivotPlacement bottom, PivotPlacement top, float point) const;

private:
    std::map<PivotPlacement, Ref<ScreenAreaPivot>> _pivots;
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
