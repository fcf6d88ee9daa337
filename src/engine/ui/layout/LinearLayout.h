#pragma once

#include "engine/ui/layout/LayoutGroup.h"

// Lines its children up. Along the line each gets the size it was given or asks
// for, and those that grow share the rest; if room is short, those without a
// given size yield. Across the line a child without a size is stretched.
class LinearLayout : public LayoutGroup {
    REFLECTED(LinearLayout);

    float Measure(int axis) override;
    void Arrange(int axis) override;

protected:
    explicit LinearLayout(int axis) : _axis(axis) {}

private:
    // An empty label leaves no gap.
    float GapAfter(const RectTransform& member, float size) const;
    void ArrangeAlong();
    void ArrangeAcross();

    int _axis;
    std::vector<float> _sizes;
};

class RowLayout : public LinearLayout {
    REFLECTED(RowLayout);

    RowLayout() : LinearLayout(0) {}
};

class ColumnLayout : public LinearLayout {
    REFLECTED(ColumnLayout);

    ColumnLayout() : LinearLayout(1) {}
};
