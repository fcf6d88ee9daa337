#pragma once

#include "sdk/ui/Hierarchy.h"

class Canvas;

namespace Helvanta::UI {

struct UIConfigNode;

// Every window on one canvas, in draw order among its siblings.
class TransformHierarchy final : public Hierarchy {
public:
    TransformHierarchy(const Ref<SceneObject>& root, const UIConfigNode& node);
    ~TransformHierarchy() override;

    const Ref<SceneObject>& Root() const { return _root; }
    const Ref<Canvas>& RootCanvas() const { return _rootCanvas; }

    void AssignWindow(Window& window) override;
    void SortWindow(Window& window, int index) override;
    void WindowWasHidden(Window& window) override;

private:
    Ref<SceneObject> _root;
    Ref<Canvas> _rootCanvas;
};

}  // namespace Helvanta::UI
