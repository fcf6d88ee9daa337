/*
 * Finds the topmost windows under a group for the UI service to adopt, and hides them as soon as
 * the group awakes.
 */
#include "sdk/ui/WindowGroup.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/ui/windows/Window.h"

namespace Helvanta::UI {

namespace {

// Tests the branch itself before its children, depth first, and stops at the first hit, so nested
// windows are not reported.
Ref<Window> FirstWindowIn(const SceneObject& branch) {
    if (const Ref<Window> window = branch.GetComponent<Window>()) return window;
    for (int i = 0; i < branch.ChildCount(); ++i) {
        if (const Ref<Window> window = FirstWindowIn(branch.Child(i))) return window;
    }
    return {};
}

}  // namespace

DESCRIBE(WindowGroup) { type.Base<Component>(); }
DESCRIBE(PurgeableUIHierarchy) { type.Base<Component>(); }

std::vector<Ref<Window>> WindowGroup::GetWindows() const {
    std::vector<Ref<Window>> windows;
    for (int i = 0; i < Node().ChildCount(); ++i) {
        if (const Ref<Window> window = FirstWindowIn(Node().Child(i))) windows.push_back(window);
    }
    return windows;
}

void WindowGroup::Awake() {
    for (const Ref<Window>& window : GetWindows()) window->Node().SetActive(false);
}

}  // namespace Helvanta::UI
