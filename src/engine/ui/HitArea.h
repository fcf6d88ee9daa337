#pragma once

#include "engine/ui/Graphic.h"

// Catches the pointer in its rectangle and shows nothing.
class HitArea : public Graphic {
    REFLECTED(HitArea);

    HitArea() { SetRaycastTarget(true); }

    // Makes the object's own graphic catch the pointer; one of these is added if it has none.
    static Graphic& Ensure(SceneObject& object);

    void Paint(Painter&) override {}
    bool ReportsChanges() const override { return true; }

protected:
    bool LooksAsNoted() override { return true; }
};
