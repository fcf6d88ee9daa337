#pragma once

#include "engine/scene/Component.h"

namespace Helvanta::UI {

class Window;

// Lets a part of a window, such as its backdrop, reach out of the shrunk safe area back to the screen's edges.
class SafeAreaStretch : public Component {
    REFLECTED(SafeAreaStretch);

    // When its window is bound.
    void Apply(const Window& window);

    bool alwaysAddSmallPadding = true;
    float smallPadding = 2;
    bool stretchToTheRight = true;
    bool stretchToTheLeft = true;
    bool stretchToTheTop = true;
    bool stretchToTheBottom = true;
};

}  // namespace Helvanta::UI
