#pragma once

#include "engine/scene/Component.h"

class RectTransform;

// A component that lives in a rectangle. Its object gets one that fills the
// parent if the template gave it none.
class UiComponent : public Component {
  REFLECTED(UiComponent)

public:
  RectTransform &GetRectTransform() const;

private:
  mutable RectTransform *_rectTransform = nullptr;
};
