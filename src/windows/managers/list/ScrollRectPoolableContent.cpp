#include "windows/managers/list/ScrollRectPoolableContent.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"

DESCRIBE(ScrollRectPoolableContent) {
    type.Base<UiComponent>()
        .Field("numColumns", &ScrollRectPoolableContent::_numColumns)
        .Field("offset", &ScrollRectPoolableContent::_offset);
}

void ScrollRectPoolableContent::SetContent(const Ref<SceneObject>& cardTemplate, int count, UpdateAction updateAction) {
    ClearCurrentContent();
    _template = cardTemplate;
    _cellSize = RectTransform::Of(*cardTemplate).SizeDelta() + _offset;
    const float width = GetRectTransform().GetRect().width;
    const int fit = _cellSize.x > 0 ? static_cast<int>((width + _offset.x) / _cellSize.x) : 0;
    _columns = std::max({_numColumns, fit, 1});
    _indent = std::max(0.0f, (width + _offset.x - _cellSize.x * static_cast<float>(_columns)) / 2);
    const int rows = (count + _columns - 1) / _columns;
    GetRectTransform().SetHeight(_cellSize.y * static_cast<float>(rows));
    // Where the grid stands in the view is only known once the new height has been laid out: before, the rows in view
    // would be guessed from the old layout, and with a long list those a player looks at would come last.
    GetRectTransform().RebuildLayout();
    _filling = Fill(count, std::move(updateAction)).AsSubscription();
}

void ScrollRectPoolableContent::ClearCurrentContent() {
    _filling.Dispose();
    for (const Ref<SceneObject>& card : std::exchange(_visibleElements, {}))
        ExtensionMethodsPoolManager::Recycle(card, _template);
}

Task<> ScrollRectPoolableContent::Fill(int count, UpdateAction updateAction) {
    const int first = std::clamp(FirstRowInView() * _columns, 0, count);
    // What can be seen comes at once, lest a heading stand over an empty space; the rest a card a frame, down from
    // the first card in view, then up from the one before it.
    const int atOnce = RowsInView() * _columns;
    for (int step = 0; step < count; ++step) {
        LayOutCard(first + step < count ? first + step : count - 1 - step, updateAction);
        if (step + 1 >= atOnce) co_await NextFrame();
    }
}

void ScrollRectPoolableContent::LayOutCard(int index, const UpdateAction& updateAction) {
    const Ref<SceneObject> card = ExtensionMethodsPoolManager::GetPoolObject(_template, &Node(), false);
    RectTransform::Of(*card).Place(Anchor::TopLeft, _cellSize - _offset,
                                   Vector2(_indent, 0) + _cellSize * Vector2(index % _columns, -(index / _columns)));
    _visibleElements.push_back(card);
    updateAction(index, *card);
    card->SetActive(true);
}

int ScrollRectPoolableContent::RowsInView() {
    const Ref<ScrollView> scroll = GetComponentInParent<ScrollView>();
    if (!scroll || _cellSize.y <= 0) return 1;
    const auto corners = scroll->Viewport().WorldCorners();
    const float height = Node().InverseTransformPoint(corners[1]).y - Node().InverseTransformPoint(corners[0]).y;
    // A row cut by the top and one cut by the bottom.
    return Math::CeilToInt(std::abs(height) / _cellSize.y) + 1;
}

int ScrollRectPoolableContent::FirstRowInView() {
    const Ref<ScrollView> scroll = GetComponentInParent<ScrollView>();
    if (!scroll || _cellSize.y <= 0) return 0;
    const float viewTop = Node().InverseTransformPoint(scroll->Viewport().WorldCorners()[1]).y;
    return Math::FloorToInt(Math::Clamp((GetRectTransform().GetRect().Max().y - viewTop) / _cellSize.y, 0.0f, 1e4f));
}
