#pragma once

#include "sdk/effects/Effector.h"

class ParticleSystem;

namespace Helvanta::Effects {

namespace Internal {

struct PlayParticleEffectorData : EffectorData {
    REFLECTED(PlayParticleEffectorData);
    const ClassType& InstanceType() const override;

    // The object that carries the particle system.
    SceneObject* ParticleObject() const;
};

}  // namespace Internal

// Starts a particle system once the effect's value rises above zero, and again each time it has come back to zero.
class PlayParticleEffector : public Effector {
    REFLECTED(PlayParticleEffector);

    bool AssignData(std::shared_ptr<Internal::EffectorData> data) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override { ProcessPlayForward(t, transition); }
    void Reset() override;

    bool HasPlayed() const { return _hasPlayed; }

    std::shared_ptr<Internal::PlayParticleEffectorData> Data;

private:
    bool _hasPlayed = false;
    Ref<ParticleSystem> _particleSystem;
};

}  // namespace Helvanta::Effects
