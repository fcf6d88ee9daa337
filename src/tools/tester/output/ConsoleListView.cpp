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

int ConsoleListView::Rows() const { return std::max(1, static_cast<int>(GetRectTransform().Height() / _lineHeight)); }

void ConsoleListView::Clamp() { _first = std::clamp(_first, 0, std::max(0, _count - Rows())); }

void ConsoleListView::ScrollToItem(int index) {
    _first = index - Rows() + 1;
    Clamp();
    RefreshItems();
}

int ConsoleListView::ShownCount() const { return std::min(Rows(), std::max(0, _count - _first)); }
Text& ConsoleListView::Line(int row) const { return *_lines.at(static_cast<std::size_t>(row)); }

void ConsoleListView::RefreshItems() {
    Clamp();
    const int rows = Rows();
    while (static_cast<int>(_lines.size()) < rows) {
        const Ref<SceneObject> line = ElementFactory::MakeElement("Line");
        line->SetParent(&Node());
        RectTransform& rect = *line->GetComponent<RectTransform>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({-16, _lineHeight});
        const Ref<Text> text = line->GetComponent<Text>();
        text->SetRichText(false);
        _lines.push_back(text);
    }
    for (int row = 0; row < static_cast<int>(_lines.size()); ++row) {
        Text& line = *_lines[static_cast<std::size_t>(row)];
        const int index = _first + row;
        const bool shown = row < rows && index < _count;
        line.Node().SetActive(shown);
        if (!shown) continue;
        line.GetRectTransform().SetAnchoredPosition({8, -4 - row * _lineHeight});
        if (_bind) _bind(line, index);
    }
}

void ConsoleListView::OnScroll(PointerEvent& event) {
    _first -= static_cast<int>(std::round(event.wheelSteps * 3));
    RefreshItems();
}

void ConsoleListView::OnDrag(PointerEvent& event) {
    _dragged += event.delta.y;
    const int lines = static_cast<int>(_dragged / _lineHeight);
    if (lines == 0) return;
    _dragged -= static_cast<float>(lines) * _lineHeight;
    _first += lines;
    RefreshItems();
}

void ConsoleListView::LateUpdate() {
    // The lines that fit follow the height, which layout settles after the first frame.
    if (static_cast<int>(_lines.size()) < Rows()) RefreshItems();
}

}  // namespace Helvanta::TesterGUI
