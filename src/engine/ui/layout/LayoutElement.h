#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

// Overrides the size that a rectangle asks of its layout group or fits itself
// to. A negative value says nothing.
class LayoutElement : public UiComponent {
    REFLECTED(LayoutElement);

    float PreferredWidth() const { return _preferred.x; }
    float PreferredHeight() const { return _preferred.y; }
    void SetPreferredWidth(float width) { Change(_preferred.x, width); }
    void SetPreferredHeight(float height) { Change(_preferred.y, height); }
    void SetMinWidth(float width) { Change(_min.x, width); }
    void SetMinHeight(float height) { Change(_min.y, height); }
    void SetMaxWidth(float width) { Change(_max.x, width); }
    void SetMaxHeight(float height) { Change(_max.y, height); }

    float Preferred(int axis) const { return _preferred[axis]; }
    float Limit(int axis, float size) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Change(float& field, float value);

    Vector2 _preferred{-1, -1};
    Vector2 _min{-1, -1};
    Vector2 _max{-1, -1};
};
