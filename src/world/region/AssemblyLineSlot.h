#pragma once

#include "engine/scene/Component.h"

// Where a line stands in its region.
class AssemblyLineSlot : public Component {
    REFLECTED(AssemblyLineSlot);

    // In the world: where the train stops for it.
    Vector3 StopPosition() const { return _trainStop ? _trainStop->Position() : Node().Position(); }

private:
    Ref<SceneObject> _trainStop;
};

class DanceStageSlot : public AssemblyLineSlot {
    REFLECTED(DanceStageSlot);
};
