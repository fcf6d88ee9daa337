/*
 * Sets the scrollbar's handle to a fixed size at the start and again whenever the scroll view
 * reports a new value.
 */
#include "ui/widgets/ScrollbarHandleSizeFixer.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Scrollbar.h"

DESCRIBE(ScrollbarHandleSizeFixer) {
    type.Base<Component>()
        .Field("scrollRect", &ScrollbarHandleSizeFixer::_scrollRect)
        .Field("scrollbar", &ScrollbarHandleSizeFixer::_scrollbar)
        .Field("desiredHandleSize", &ScrollbarHandleSizeFixer::_desiredHandleSize);
}

void ScrollbarHandleSizeFixer::Start() {
    const auto fix = [this] { _scrollbar->SetSize(_desiredHandleSize); };
    fix();
    // The callback captures this component, so the subscription is tied to it.
    _scrollRect->OnValueChanged().Subscribe(fix).AddTo(this);
}
