#pragma once

#include <vector>

#include "engine/ui/RectSpec.h"
#include "engine/ui/UiComponent.h"

// Places its active children. Widths are settled before heights, so that
// wrapped text knows its room.
class LayoutGroup : public UiComponent {
    REFLECTED(LayoutGroup);

    Margins Padding() const { return _padding; }
    void SetPadding(Margins padding);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    void SetAlignment(Anchor alignment);

    // Axis 0 is x, 1 is y.
    virtual float Measure(int axis) = 0;
    virtual void Arrange(int axis) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<RectTransform*>& Members();
    float InnerSize(int axis) const;
    // The part of the spare room that lies before the children: to their left, or
    // above them.
    float Lead(int axis, float spare) const;
    // The offset counts from the inner left or top edge.
    void Put(RectTransform& member, int axis, float offset, float size) const;

private:
    Margins _padding;
    float _spacing = 0;
    Anchor _alignment = Anchor::Center;
    std::vector<RectTransform*> _members;
};
