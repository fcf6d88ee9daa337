/*
 * Adds the effects library's classes to the registry it is given, in groups: the effect and its
 * container, the records, the effectors, and the controller that composes transforms.
 */
#include "sdk/effects/EffectsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/effects/Effect.h"
#include "sdk/effects/TransformationsController.h"
#include "sdk/effects/effectors/AlphaEffector.h"
#include "sdk/effects/effectors/PlayParticleEffector.h"
#include "sdk/effects/effectors/PlaySoundEffector.h"
#include "sdk/effects/effectors/RotateEffector.h"
#include "sdk/effects/effectors/ScaleEffector.h"
#include "sdk/effects/effectors/ShakeEffector.h"
#include "sdk/effects/effectors/SlideEffector.h"

using namespace Helvanta::Effects;

void RegisterSdkEffectsTypes(TypeRegistry& types) {
    types.Add<Effect>();
    types.Add<EffectDataContainer>();
    // A record such as AlphaEffectorData returns its effector's type from InstanceType, so a new
    // kind needs an entry here and one among the effectors below.
    types.Add<Internal::EffectorData>();
    types.Add<Internal::AlphaEffectorData>();
    types.Add<Internal::ScaleEffectorData>();
    types.Add<Internal::SlideEffectorData>();
    types.Add<Internal::ShakeEffectorData>();
    types.Add<Internal::RotateEffectorData>();
    types.Add<Internal::PlayParticleEffectorData>();
    types.Add<Internal::PlaySoundEffectorData>();
    // Effector and RendererEffector are not added: they leave pure virtual methods open, so no
    // object of those types can be created.
    types.Add<AlphaEffector>();
    types.Add<ScaleEffector>();
    types.Add<SlideEffector>();
    types.Add<ShakeEffector>();
    types.Add<RotateEffector>();
    types.Add<PlayParticleEffector>();
    types.Add<PlaySoundEffector>();
    types.Add<Internal::TransformationsController>();
}
