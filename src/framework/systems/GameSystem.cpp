#include "framework/systems/GameSystem.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(GameSystem) { type.Base<Component>().Field("RemoveOrder", &GameSystem::_removeOrder); }

DESCRIBE(UpdatedSystem) { type.Base<GameSystem>().Field("ExecutionOrder", &UpdatedSystem::_executionOrder); }
