#pragma once

#include <memory>

#include "sdk/effects/Effector.h"

namespace Helvanta {
class ISoundSource;
}

namespace Helvanta::Effects {

namespace Internal {

struct PlaySoundEffectorData : EffectorData {
    REFLECTED(PlaySoundEffectorData);
    const ClassType& InstanceType() const override;

    std::string SoundKey() const { return stringValues.empty() ? std::string() : stringValues.front(); }
};

}  // namespace Internal

// Plays a sound of the SDK's audio service once the effect's value rises above zero, and again each time it has come
// back to zero.
class PlaySoundEffector : public Effector {
    REFLECTED(PlaySoundEffector);

    bool AssignData(std::shared_ptr<Internal::EffectorData> data) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override { ProcessPlayForward(t, transition); }
    void Reset() override;

    bool HasPlayed() const { return _hasPlayed; }

    std::shared_ptr<Internal::PlaySoundEffectorData> Data;

private:
    bool _hasPlayed = false;
    std::shared_ptr<ISoundSource> _sound;
};

}  // namespace Helvanta::Effects
