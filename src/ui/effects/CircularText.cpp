/*
 * Bends the text after each layout while the component is enabled; invalidating the text brings a
 * new layout.
 */
#include "ui/effects/CircularText.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "ui/effects/TextBending.h"

DESCRIBE(CircularText) { type.Base<Component>().Property("radius", &CircularText::Radius, &CircularText::SetRadius); }

void CircularText::SetRadius(float radius) {
    _radius = radius;
    // Before Awake there is no text yet; the radius is kept for the first layout.
    if (_text) _text->Invalidate();
}

void CircularText::Awake() { _text = GetComponent<Text>(); }

void CircularText::OnEnable() {
    _curving = _text->OnLaidOut.Subscribe([this](TextLayout& layout) { TextBending::AroundCircle(layout, _radius); });
    _text->Invalidate();
}
