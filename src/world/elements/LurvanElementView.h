#pragma once

#include "engine/render/Sprite.h"
#include "world/elements/AssemblyInteractableView.h"

class Image;

// What stages, the bar and the vault share: the level button with the manager's avatar, and places to look at.
class LurvanElementView : public AssemblyInteractableView, public ITutorialShadowTarget {
    REFLECTED(LurvanElementView);

    void SetAvatarIcon(Sprite icon);
    Ref<SceneObject> CameraTarget() const { return _cameraTarget; }
    const TutorialShadowTarget& GetTutorialShadowTarget() const override { return _tutorialShadowTarget; }

protected:
    void ShowLevel(int level);

private:
    Ref<Image> _avatarImage;
    Ref<SceneObject> _cameraTarget;
    TutorialShadowTarget _tutorialShadowTarget;
};
