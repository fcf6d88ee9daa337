#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

class CanvasGroup;
class Graphic;

// An amount in the world that keeps clear of the other amounts. Where two would cover each other on the screen, one
// stands on the other, as many high as it takes, and each comes back down to its place once there is room: those that
// stay put keep their places, and those carried past them climb over them.
class StackedLabel : public UiComponent {
    REFLECTED(StackedLabel);

    bool OnlyShows() const override { return true; }

    // In screen pixels, between two labels of a stack.
    static constexpr float Gap = 4;
    // In this time, 99 % of the way up or down is covered.
    static constexpr float SettleTime = 0.15f;
    // More than this many never stand on one another; a taller stack would leave its place behind.
    static constexpr int HighestStack = 4;

    bool Moves() const { return _moves; }
    // In the canvas's units: how far above its place it stands now.
    float Lift() const { return _lift; }

private:
    friend class LabelStack;

    void Awake() override;
    void OnDestroy() override;

    bool _moves = false;
    Vector2 _place;
    float _lift = 0;
    std::vector<Ref<Graphic>> _graphics;
    Ref<CanvasGroup> _group;
};
