/*
 * Keeps windows under one canvas built from the main configuration and orders them by sibling
 * index alone.
 */
#include "sdk/ui/canvas/TransformHierarchy.h"

#include "engine/ui/Canvas.h"
#include "sdk/ui/canvas/CanvasUtility.h"

namespace Helvanta::UI {

TransformHierarchy::TransformHierarchy(const Ref<SceneObject>& root, Camera* camera, const UIConfigNode& node) {
    const CanvasUtility::CreatedCanvas created =
        CanvasUtility::CreateCanvasFromConfig(root, camera, node.mainCanvas, node);
    _rootCanvas = created.canvas;
    _rootCanvas->SetSortingOrder(CanvasUtility::SortingOrderBase);
    _root = created.windowsRoot;
    IsShrankToSafeArea = created.shrankToSafeArea;
}

TransformHierarchy::~TransformHierarchy() { EndLife(); }

void TransformHierarchy::AssignWindow(Window& window) {
    window.Node().SetParent(_root);
    window.SetCanvas(_rootCanvas.Get());
}

void TransformHierarchy::SortWindow(Window& window, int index) {
    // A window under another parent is left alone, since the index counts places under this root.
    if (window.Node().Parent() == _root) window.Node().SetSiblingIndex(index);
}

void TransformHierarchy::WindowWasHidden(Window& window) {
    Hierarchy::WindowWasHidden(window);
    // Puts the window right after the visible ones: with 2 visible and 5 children it goes to 2.
    // The clamp keeps the index in range when no hidden child is left.
    if (window.Node().Parent() == _root)
        window.Node().SetSiblingIndex(std::min(static_cast<int>(VisibleWindows().size()), _root->ChildCount() - 1));
}

}  // namespace Helvanta::UI
