#pragma once

#include <functional>

#include "engine/ui/UiComponent.h"
#include "engine/ui/pointer/PointerEvent.h"

class Text;

namespace Helvanta::TesterGUI {

// A long list of log lines of which only the visible ones exist: it keeps one label per line that fits, and binds
// them to the items from the first shown one on. The wheel and a drag scroll it.
class ConsoleListView : public UiComponent, public IScrollHandler, public IDragHandler {
    REFLECTED(ConsoleListView);

    using Binder = std::function<void(Text& line, int index)>;

    void SetItems(int count, Binder bind);
    void SetItemCount(int count) { _count = count; }
    int ItemCount() const { return _count; }
    // Rebinds the visible lines now.
    void RefreshItems();
    void ScrollToItem(int index);
    int FirstShown() const { return _first; }
    // The labels in use, top down; the others are hidden.
    int ShownCount() const;
    Text& Line(int row) const;

    void OnScroll(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

private:
    void LateUpdate() override;
    void Clamp();
    Text& LineAt(std::size_t row);

    float _lineHeight = 34;
    std::vector<Ref<Text>> _lines;
    int _count = 0;
    int _first = 0;
    float _dragged = 0;
    int _shown = 0;
    Vector2 _laidOutFor;
    Binder _bind;
};

}  // namespace Helvanta::TesterGUI
