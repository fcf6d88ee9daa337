/*
 * Measures and places members in a grid of equal cells. Measure gives the size the grid asks for,
 * and Arrange then puts each member by its index. Both take the column count from Columns, which
 * may depend on the current width, so the width must be settled before the height is measured.
 */
#include "engine/ui/layout/GridLayout.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(GridLayout) {
    type.Base<LayoutGroup>().Field("columns", &GridLayout::_columns).Field("cellSize", &GridLayout::_cellSize);
}

void GridLayout::SetColumns(int columns) {
    _columns = columns;
    GetRectTransform().SetLayoutDirty();
}

void GridLayout::SetCellSize(Vector2 size) {
    _cellSize = size;
    GetRectTransform().SetLayoutDirty();
}

float GridLayout::Span(int cells, float cellSize) const {
    // There is one gap fewer than cells: 3 cells of 50 with spacing 10 give 3 * 60 - 10 = 170. No
    // cells give 0, not a negative gap.
    return cells > 0 ? static_cast<float>(cells) * (cellSize + Spacing()) - Spacing() : 0;
}

float GridLayout::CellWish(int axis) {
    if (_cellSize[axis] > 0) return _cellSize[axis];
    float largest = 0;
    for (RectTransform* member : Members()) largest = std::max(largest, member->Wish(axis));
    return largest;
}

int GridLayout::Columns() {
    if (_columns > 0) return _columns;
    constexpr float Slack = 0.01f;
    // The added spacing stands for the gap the last column lacks: a width of 170 gives 180.01 /
    // 60, so 3 columns. The slack keeps a rounding error from losing a column that just fits. The
    // inner limit avoids dividing by zero, the outer one gives later divisions at least 1.
    return std::max(Math::FloorToInt((InnerSize(0) + Spacing() + Slack) / std::max(CellWish(0) + Spacing(), 1.0f)), 1);
}

float GridLayout::Measure(int axis) {
    const int count = static_cast<int>(Members().size());
    // The fitted column count depends on the width, which is being measured here, so the grid asks
    // for room for all members in one row.
    const int columns = axis == 0 && _columns <= 0 ? count : Columns();
    // Rows round up: 7 members in 3 columns need 3.
    const int cells = axis == 0 ? std::min(count, columns) : (count + columns - 1) / columns;
    return Span(cells, CellWish(axis)) + Padding().Sum()[axis];
}

void GridLayout::Arrange(int axis) {
    const int columns = Columns();
    const bool sharesWidth = axis == 0 && _columns > 0 && _cellSize.x <= 0;
    // The gaps come off first: a width of 170 with 3 columns and spacing 10 leaves 150, so 50
    // each.
    const float cell = sharesWidth ? (InnerSize(0) - Span(columns, 0)) / static_cast<float>(columns) : CellWish(axis);
    // Fetched after Columns and CellWish, as both may refill the same list.
    const auto& members = Members();
    const int count = static_cast<int>(members.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // A last row that is not full is aligned by itself.
        const int cells = axis == 0 ? std::min(columns, count - row * columns) : (count + columns - 1) / columns;
        // Of 7 members in 3 columns, the last is alone in its row: at width 170 and cell 50 it has
        // 120 to spare. Cells that overflow start at the edge, with no lead.
        const float lead = Lead(axis, std::max(InnerSize(axis) - Span(cells, cell), 0.0f));
        Put(*members[i], axis, lead + static_cast<float>(axis == 0 ? i % columns : row) * (cell + Spacing()), cell);
    }
}
