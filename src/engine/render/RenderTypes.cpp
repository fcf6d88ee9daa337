/*
 * Enters the component types of rendering in the registry it is given, then has Pieces add its own
 * types to the same registry, so that one call covers both.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/mesh/Pieces.h"

void RegisterRenderTypes(TypeRegistry& types) {
    types.Add<Camera>();
    types.Add<Light>();
    types.Add<MeshRenderer>();
    types.Add<ParticleSystem>();
    types.Add<SpriteRenderer>();
    types.Add<StaticBatch>();
    Pieces::RegisterTypes(types);
}
