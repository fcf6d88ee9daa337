#pragma once

#include <optional>

#include "engine/core/reflection/Enum.h"
#include "engine/scene/Component.h"
#include "framework/events/GameEvent.h"

class RectTransform;

// How one edge of a panel gives way. The first three move anchors, the last two offsets.
enum class SafeAreaMode { None, Expand, Shrink, ShrinkClamp, ExpandPos, ShrinkPos };
DESCRIBE_ENUM(SafeAreaMode, None, Expand, Shrink, ShrinkClamp, ExpandPos, ShrinkPos);

// A panel that animations bring back to a resting place, which the safe area may move.
class IOverridableDefaultPosition {
public:
    virtual ~IOverridableDefaultPosition() = default;
    virtual void SetDefaultPosition(Vector2 position) = 0;
};

// Keeps a panel clear of notches and rounded corners, by the device's safe area or the one that the player has set.
class SafeAreaPortrait : public Component {
    REFLECTED(SafeAreaPortrait);

    struct SerializedRect {
        REFLECTED_RECORD(SerializedRect);

        Vector2 position, size;
    };
    struct SafeAreaChangedGameEvent : GameEvent {
        explicit SafeAreaChangedGameEvent(Rect rect) : CustomSafeAreaRect(rect) {}

        Rect CustomSafeAreaRect;
    };

    // The band of the main canvas that is as wide as the design, in canvas units.
    static Vector2 CanvasSize();
    static Vector2 CanvasPosition();

    // In screen pixels. Whoever sets the player's area refreshes the panels.
    static Rect SafeArea();
    static Rect CustomSafeAreaRect();
    static void SetCustomSafeAreaRect(Rect rect);
    // The device's; it is also stored if it is the smallest so far.
    static Rect GetAndTryRefreshSmallestRect();

    void Refresh() { ApplySafeArea(CustomSafeAreaRect()); }
    // Takes the panel's present anchors for those it has without a notch.
    void SetOrgAnchor();
    void SetModes(SafeAreaMode top, SafeAreaMode bottom);
    bool ModeValidation() const;

private:
    // The vertical part of a placement.
    struct Span {
        float anchorMin = 0, anchorMax = 1, offsetMin = 0, offsetMax = 0;
    };

    void Awake() override;
    void ApplySafeArea(Rect area);
    Span Fit(Rect area) const;

    Ref<RectTransform> _transformPanel;
    SafeAreaMode _safeAreaModeTop = SafeAreaMode::None;
    SafeAreaMode _safeAreaModeBot = SafeAreaMode::None;

    // Recorded before a mode first moves the panel.
    std::optional<Span> _original;
};
