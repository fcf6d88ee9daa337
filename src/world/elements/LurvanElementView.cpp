/*
 * Puts the avatar and the level on an element's button, and names the scene fields that derived
 * views and their users look at.
 */
#include "world/elements/LurvanElementView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(LurvanElementView) {
    type.Base<AssemblyInteractableView>()
        .Field("avatarImage", &LurvanElementView::_avatarImage)
        .Field("cameraTarget", &LurvanElementView::_cameraTarget)
        .Field("tutorialShadowTarget", &LurvanElementView::_tutorialShadowTarget);
}

void LurvanElementView::SetAvatarIcon(Sprite icon) { _avatarImage->SetSprite(std::move(icon)); }

void LurvanElementView::ShowLevel(int level) {
    // Level 7 fills the LEVEL placeholder of the localized text with "7".
    _selectAssemblyElementButtonLevelLabel->SetText("world_level", {{"LEVEL", std::to_string(level)}});
}
