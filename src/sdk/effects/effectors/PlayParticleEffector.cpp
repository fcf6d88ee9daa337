/*
 * Makes one particle start out of the many values a running effect delivers, with _hasPlayed as
 * the latch between calls. Play closes the latch, a value back at zero or a Reset opens it.
 */
#include "sdk/effects/effectors/PlayParticleEffector.h"

#include <limits>

#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Effects {

namespace Internal {
DESCRIBE(PlayParticleEffectorData) { type.Base<EffectorData>(); }
const ClassType& PlayParticleEffectorData::InstanceType() const { return PlayParticleEffector::StaticType(); }

SceneObject* PlayParticleEffectorData::ParticleObject() const {
    // Only the first entry counts, and the result is also null when that entry is not a scene
    // object.
    return objectValues.empty() ? nullptr : dynamic_cast<SceneObject*>(objectValues.front().Get());
}
}  // namespace Internal

DESCRIBE(PlayParticleEffector) { type.Base<Effector>(); }

bool PlayParticleEffector::AssignData(std::shared_ptr<Internal::EffectorData> data) {
    return AssignTyped(data, Data, "PlayParticleEffectorData");
}

void PlayParticleEffector::ProcessPlayForward(float t, bool) {
    // Zero, negative values and the smallest positive float open the latch. The values 0, 0.3,
    // 0.8, 0, 0.5 start the system twice, at 0.3 and at 0.5.
    if (t <= std::numeric_limits<float>::denorm_min()) {
        _hasPlayed = false;
        return;
    }
    if (_hasPlayed) return;
    SceneObject* object = Data->ParticleObject();
    if (!object) return Log::Error("Particle system object is null");
    _particleSystem = object->GetComponent<ParticleSystem>();
    if (!_particleSystem) return Log::Error("Particle system not found in object");
    _particleSystem->Play();
    // Set only after a start, so a missing object or system is looked for, and logged, again on
    // the next value above zero.
    _hasPlayed = true;
}

void PlayParticleEffector::Reset() {
    if (_particleSystem) {
        _particleSystem->Stop();
        _particleSystem->Clear();
    }
    _hasPlayed = false;
}

}  // namespace Helvanta::Effects
