#pragma once

#include "engine/ui/UiComponent.h"

// Cuts its children off at its rectangle, for the eye and for the pointer.
class Mask : public UiComponent {
    REFLECTED(Mask);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
