#include "ui/hud/BarBackdrop.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(BarBackdrop) { type.Base<Component>().Field("backdrop", &BarBackdrop::_backdrop); }

void BarBackdrop::LateUpdate() {
    // Only the active ones are found: a button put away has its object switched off.
    const std::vector<Ref<Button>> buttons = GetComponentsInChildren<Button>();
    const bool any = std::ranges::any_of(buttons, [this](const Ref<Button>& button) {
        return button->Enabled() && !button->Node().IsChildOf(*_backdrop);
    });
    if (_backdrop->ActiveSelf() != any) _backdrop->SetActive(any);
}
