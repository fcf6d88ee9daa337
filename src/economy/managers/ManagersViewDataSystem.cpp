#include "economy/managers/ManagersViewDataSystem.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(ManagersViewDataSystem) { type.Base<GameSystem>(); }
