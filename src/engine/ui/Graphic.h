#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

// Something that a canvas draws in its rectangle, and that can catch the
// pointer. A class that overrides OnEnable or OnDisable calls this one's too.
class Graphic : public UiComponent {
    REFLECTED(Graphic);

    // Whoever paints multiplies this in; the alpha of canvas groups is already in
    // the painter's tint.
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

    // Whether it catches the pointer, hiding what lies under it. Off unless set;
    // a control catches it by itself.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Draws into GetRectTransform().GetRect(). The painter's transform, clip and
    // tint are set.
    virtual void Paint(Painter& painter) = 0;
    // Paints, or draws again what it painted last time when its looks, its
    // rectangle and the painter's state are all as they were then.
    void Draw(Painter& painter);

    // The size that layout should give it; 0 for no wish. Call SetLayoutDirty
    // when the answer may have changed.
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*width*/) { return 0; }
    void SetLayoutDirty();

    // For inspecting the screen: what a player reads here, and what is wrong with
    // it (a missing sprite, an overflow).
    virtual std::string ReadableText() { return {}; }
    virtual void CollectFaults(std::vector<std::string>& /*faults*/) {}

    // Whether every change of what Paint reads calls Repaint(), so that a canvas may keep what it painted and
    // draw that again while nothing is marked. One that cannot say so keeps its canvas painting afresh.
    virtual bool ReportsChanges() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Whether all else that Paint reads, besides the colour, is as it was at the
    // last NoteLooks. A graphic that cannot tell keeps the default, and is
    // painted afresh every time.
    virtual bool LooksAsNoted() { return false; }
    virtual void NoteLooks() {}

private:
    Color _color{1, 1, 1, 1};
    bool _raycastTarget = false;

    PaintRecord _painting;
    // Whether it was painted afresh the last time it was drawn.
    bool _changing = false;
    Color _paintedColor;
    Rect _paintedRect;
};
