#include "engine/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/WidgetTypes.h"

void RegisterEngineTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
    types.Add<AudioSource>();
    RegisterRenderTypes(types);
    RegisterWidgetTypes(types);
}
