#pragma once

#include "engine/scene/Component.h"

class Scrollbar;
class ScrollView;

// Keeps a scrollbar's handle at one size, however long the list.
class ScrollbarHandleSizeFixer : public Component {
    REFLECTED(ScrollbarHandleSizeFixer);

private:
    void Start() override;

    Ref<ScrollView> _scrollRect;
    Ref<Scrollbar> _scrollbar;
    float _desiredHandleSize = 0.06f;
};
