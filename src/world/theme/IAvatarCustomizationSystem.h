#pragma once

#include "engine/core/Math.h"

// How the player's own figure looks.
struct AvatarViewDescription {
    bool IsMale = true;
    Color HairColor = Color::Black();
    Color SkinColor = Color::Black();
};

class IAvatarView {
public:
    virtual ~IAvatarView() = default;

    virtual void SetAvatar(int level, const AvatarViewDescription& description) = 0;
    virtual void ResetAnimation() = 0;
};

// Gives windows the player's figure, in a theme that has one.
class IAvatarCustomizationSystem {
public:
    virtual ~IAvatarCustomizationSystem() = default;

    virtual AvatarViewDescription GetAvatarViewDescription() const = 0;
    virtual IAvatarView& Avatar() = 0;
};
