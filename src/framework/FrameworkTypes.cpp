/*
 * Adds the framework's systems, components and scene-event types to the registry that the caller
 * passes in. Nothing is picked up by itself: each type is named by a call of its own.
 */
#include "framework/FrameworkTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "framework/actions/DataCommands.h"
#include "framework/diagnostics/FpsCounter.h"
#include "framework/diagnostics/FpsCounterSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/pools/PoolSystem.h"
#include "framework/systems/Systems.h"

void RegisterFrameworkTypes(TypeRegistry& types) {
    types.Add<Systems>();
    types.Add<EventsManager>();
    types.Add<PoolSystem>();
    types.Add<FpsCounter>();
    types.Add<FpsCounterSystem>();
    // What scene events can be given to call.
    types.Add<Helvanta::Events::EventParameterComponent>();
    // Only the concrete parameter classes are added, not the template they derive from.
    types.Add<Helvanta::Data::SetStringPropertyParam>();
    types.Add<Helvanta::Data::SetBoolPropertyParam>();
    types.Add<Helvanta::Data::DataCommands>();
}
