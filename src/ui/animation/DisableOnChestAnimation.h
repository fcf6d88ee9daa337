#pragma once

#include "engine/core/reflection/Enum.h"
#include "engine/scene/Component.h"

// Switches its object, its canvas or its camera off while an animation covers the screen.
class DisableOnChestAnimation : public Component {
    REFLECTED(DisableOnChestAnimation);

    enum class DisableObject { Object, Canvas, Camera };

private:
    void Awake() override;
    void Switch(bool on);

    DisableObject _disableObject = DisableObject::Object;
};

DESCRIBE_ENUM(DisableOnChestAnimation::DisableObject, Object, Canvas, Camera);
