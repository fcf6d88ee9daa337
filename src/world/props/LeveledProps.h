#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/mesh/MeshDrawer.h"

// A pile of copies of its mesh that grows and shrinks from the bottom up, drawn in one call.
class LeveledProps : public Drawable {
    REFLECTED(LeveledProps);

    bool OnlyShows() const override { return true; }

    static constexpr float SmoothTime = 1;

    // From 0 to 1. A little goes a long way, so that small amounts show.
    void SetProgress(float progress);
    int CurrentProps() const { return _currentProps; }

    void Draw(MeshDrawer& drawer) const override;

private:
    void Start() override { Recalculate(); }
    void Update() override;
    Bounds MeasureWorldBounds() const override;
    void Recalculate();
    int TotalProps() const { return _pileSize[0] * _pileSize[1] * _pileSize[2]; }

    // Rows, layers and columns.
    std::array<int, 3> _pileSize{1, 1, 1};

    std::vector<Matrix> _pile;
    // As last drawn, at that placement.
    mutable std::vector<MeshInstance> _instances;
    mutable unsigned _placedAt = 0;
    int _targetProps = 0;
    int _currentProps = 0;
    float _timer = 0;
};
