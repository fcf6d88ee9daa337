#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

class CanvasGroup;
class Graphic;

// An amount in the world that keeps clear of the other amounts. Where two would cover each other on the screen, one
// stands on the other, up to a few high, and each comes back down to its place once there is room: those that stay put
// keep their places, and those carried past them climb over them. One that finds no room within a stack, or that
// would cross another on its way up or down, gives way: it fades out until it stands clear, whatever the widths of
// the sums around it.
class StackedLabel : public UiComponent {
    REFLECTED(StackedLabel);

    bool OnlyShows() const override { return true; }

    // In screen pixels, between two labels of a stack.
    static constexpr float Gap = 4;
    // In this time, 99 % of the way up or down is covered.
    static constexpr float SettleTime = 0.15f;
    // More than this many never stand on one another; a taller stack would leave its place behind.
    static constexpr int HighestStack = 4;
    // It gives way at once and comes back gently, as the trays do.
    static constexpr float FadeOutTime = 0.06f;
    static constexpr float FadeInTime = 0.25f;

    bool Moves() const { return _moves; }
    // In the canvas's units: how far above its place it stands now.
    float Lift() const { return _lift; }

private:
    friend class LabelStack;

    void Awake() override;
    void OnDestroy() override;
    void OnRestingChanged() override;
    void OnWoken() override;

    bool _moves = false;
    // When it joined the stack, which arranges in that order.
    std::uint64_t _joined = 0;
    Vector2 _place;
    float _lift = 0;
    std::vector<Ref<Graphic>> _graphics;
    // What fades it out when an amount above it gives way, as a tray does to another.
    Ref<CanvasGroup> _group;
    // What fades it out when it gives way itself, from the first time it does.
    Ref<CanvasGroup> _fade;
};
