#pragma once

#include "engine/ui/layout/LayoutGroup.h"

// Puts its children into equal cells, row by row from the top. Without a cell
// width the columns share the width; without a cell height the tallest child
// sets it; without a column count as many fit as can.
class GridLayout : public LayoutGroup {
    REFLECTED(GridLayout);

    void SetColumns(int columns);
    void SetCellSize(Vector2 size);

    float Measure(int axis) override;
    void Arrange(int axis) override;

private:
    int Columns();
    float CellWish(int axis);
    float Span(int cells, float cellSize) const;

    int _columns = 0;
    Vector2 _cellSize;
};
