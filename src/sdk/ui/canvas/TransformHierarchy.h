#pragma once

#include "sdk/ui/Hierarchy.h"

class Canvas;

class Camera;

namespace Helvanta::UI {

struct UIConfigNode;

// Every window on one canvas, in draw order among its siblings.
class TransformHierarchy final : public Hierarchy {
public:
    // The camera is the UI's, when its canvas is drawn through one.
    TransformHierarchy(const Ref<SceneObject>& root, Camera* camera, const UIConfigNode& node);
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
