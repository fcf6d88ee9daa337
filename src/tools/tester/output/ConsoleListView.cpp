/*
 * Shows a window onto a long list by rebinding a small pool of labels, starting at the first shown
 * item. Scrolling, dragging, new items and size changes alter that starting index or the count,
 * and then go through RefreshItems, which clamps the index, binds, measures and stacks the labels.
 * Heights are measured after binding, because they depend on the wrapped text.
 */
#include "tools/tester/output/ConsoleListView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/tester/elements/ElementFactory.h"

namespace Helvanta::TesterGUI {

DESCRIBE(ConsoleListView) { type.Base<UiComponent>().Field("lineHeight", &ConsoleListView::_lineHeight); }

void ConsoleListView::SetItems(int count, Binder bind) {
    _count = count;
    _bind = std::move(bind);
    RefreshItems();
}

// An empty list gives the range 0 to 0, so the index never becomes negative.
void ConsoleListView::Clamp() { _first = std::clamp(_first, 0, std::max(0, _count - 1)); }

void ConsoleListView::ScrollToItem(int index) {
    if (_count == 0 || !_bind) return RefreshItems();
    index = std::clamp(index, 0, _count - 1);
    // The 4 is the top margin and the 16 below the side margins that RefreshItems uses; they must
    // stay equal or the measured lines won't fit.
    const float height = GetRectTransform().Height() - 4;
    const float width = std::max(GetRectTransform().Width() - 16, 1.0f);
    // From the item upwards, as many as fit above it.
    Text& probe = LineAt(0);
    float used = 0;
    _first = index;
    // With 100 units of room and lines of 34, scrolling to item 9 adds 34, 68, then 102, so it
    // stops at item 7 and starts from item 8. Row 0's label does the measuring and is bound again
    // by the final refresh.
    for (int i = index; i >= 0; --i) {
        _bind(probe, i);
        used += std::max(_lineHeight, probe.PreferredHeight(width));
        if (used > height && i != index) break;
        _first = i;
    }
    RefreshItems();
}

int ConsoleListView::ShownCount() const { return _shown; }
Text& ConsoleListView::Line(int row) const { return *_lines.at(static_cast<std::size_t>(row)); }

Text& ConsoleListView::LineAt(std::size_t row) {
    while (_lines.size() <= row) {
        const Ref<SceneObject> line = ElementFactory::MakeElement("Line");
        line->SetParent(&Node());
        RectTransform& rect = *line->GetComponent<RectTransform>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0, 1});
        const Ref<Text> text = line->GetComponent<Text>();
        // The game's log marks its categories with colour tags.
        text->SetRichText(true);
        _lines.push_back(text);
    }
    return *_lines[row];
}

void ConsoleListView::RefreshItems() {
    Clamp();
    const float height = GetRectTransform().Height();
    const float width = std::max(GetRectTransform().Width() - 16, 1.0f);
    float top = 4;
    std::size_t row = 0;
    // Long lines wrap, so a line takes as many rows as its text needs.
    for (int index = _first; index < _count && top < height; ++index, ++row) {
        Text& line = LineAt(row);
        line.Node().SetActive(true);
        if (_bind) _bind(line, index);
        const float lineHeight = std::max(_lineHeight, line.PreferredHeight(width));
        RectTransform& rect = line.GetRectTransform();
        rect.SetSizeDelta({-16, lineHeight});
        rect.SetAnchoredPosition({8, -top});
        top += lineHeight;
    }
    _shown = static_cast<int>(row);
    // Spare labels are hidden, not destroyed, so that LineAt can hand them out again.
    for (; row < _lines.size(); ++row) _lines[row]->Node().SetActive(false);
}

void ConsoleListView::OnScroll(PointerEvent& event) {
    // One wheel step moves three items; RefreshItems clamps any overshoot.
    _first -= static_cast<int>(std::round(event.wheelSteps * 3));
    RefreshItems();
}

void ConsoleListView::OnDrag(PointerEvent& event) {
    _dragged += event.delta.y;
    // Only whole lines scroll, and the rest is carried over: at a line height of 34, a drag of 80
    // moves two items and keeps 12 for the next event.
    const int lines = static_cast<int>(_dragged / _lineHeight);
    if (lines == 0) return;
    _dragged -= static_cast<float>(lines) * _lineHeight;
    _first += lines;
    RefreshItems();
}

void ConsoleListView::LateUpdate() {
    // The lines that fit follow the height, which layout settles after the first frame.
    if (const Vector2 size = GetRectTransform().Size(); size != _laidOutFor) {
        _laidOutFor = size;
        RefreshItems();
    }
}

}  // namespace Helvanta::TesterGUI
