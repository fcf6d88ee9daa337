#pragma once

#include "engine/core/async/Task.h"
#include "engine/ui/UiComponent.h"

// A grid of pooled cards inside a vertical scroll view. It takes its full height at once, lays out as many rows as
// the view holds, and then adds one card a frame, so that a long list opens without a hitch.
class ScrollRectPoolableContent : public UiComponent {
    REFLECTED(ScrollRectPoolableContent);

    using UpdateAction = std::function<void(int index, SceneObject& card)>;

    void SetContent(const Ref<SceneObject>& cardTemplate, int count, UpdateAction updateAction);
    // Also stops a fill that is under way.
    void ClearCurrentContent();

private:
    Task<> Fill(int count, UpdateAction updateAction);
    void LayOutCard(int index, const UpdateAction& updateAction);
    int FirstRowInView();
    int RowsInView();

    // At the least: a window wider than a phone's fits more to a row.
    int _numColumns = 1;
    // The gap between cards.
    Vector2 _offset;

    int _columns = 1;
    // What the row leaves of the grid's width, split between its two sides.
    float _indent = 0;

    Ref<SceneObject> _template;
    Vector2 _cellSize;
    std::vector<Ref<SceneObject>> _visibleElements;
    Subscription _filling;
};
