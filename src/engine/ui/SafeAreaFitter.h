#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

// Keeps a rectangle that fills the screen clear of notches and rounded corners.
class SafeAreaFitter : public UiComponent {
    REFLECTED(SafeAreaFitter);

protected:
    void LateUpdate() override;

private:
    // As fractions of the screen.
    Rect _area{0, 0, 1, 1};
};
