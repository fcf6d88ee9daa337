#pragma once

#include "economy/systems/AssemblySiteSystem.h"

// Frames a stage in the room that its window and the top HUD leave free.
class LurvanAssemblySiteSystem : public AssemblySiteSystem {
    REFLECTED(LurvanAssemblySiteSystem);

private:
    void OpenLineWindow(AssemblyLine& line) override;
};
