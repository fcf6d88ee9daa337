/*
 * Gathers the world's type registrations behind one call, handing the same registry to the club,
 * scenery and sibling lists before adding the asset loading, audio, input and camera classes
 * itself.
 */
#include "world/WorldTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "world/ClubTypes.h"
#include "world/SceneryTypes.h"
#include "world/assets/AssetBundleSettings.h"
#include "world/assets/AssetLoadingSystem.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/audio/EnviroSoundsSystem.h"
#include "world/input/CameraScripts.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputConfig.h"
#include "world/input/InputSystem.h"
#include "world/input/RaycastDispatcher.h"
#include "world/input/TouchSelectable.h"
#include "world/sibling/SiblingTypes.h"

// The effect is not limited to the registry: the club and scenery lists also register systems with
// Systems, so a second call with a fresh registry would repeat those registrations.
void RegisterWorldTypes(TypeRegistry& types) {
    RegisterClubTypes(types);
    RegisterSceneryTypes(types);
    RegisterSiblingTypes(types);
    types.Add<AssetLoadingSystem>();
    types.Add<AssetBundleSettings>();
    types.Add<BrintAudioSystem>();
    types.Add<EnviroSoundsSystem>();
    types.Add<InputConfig>();
    types.Add<InputSystem>();
    types.Add<CameraSystem>();
    types.Add<CameraSystemIndirectControlScript>();
    types.Add<CameraSnapToTransformScript>();
    types.Add<RaycastDispatcher>();
    types.Add<TouchSelectable>();
}
