/*
 * Makes one sound start out of the many values a running effect delivers: _hasPlayed blocks
 * further starts until the value is back at zero or Reset is called.
 */
#include "sdk/effects/effectors/PlaySoundEffector.h"

#include <limits>

#include "engine/core/reflection/Describe.h"
#include "sdk/audio/IAudioService.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Effects {

namespace Internal {
DESCRIBE(PlaySoundEffectorData) { type.Base<EffectorData>(); }
const ClassType& PlaySoundEffectorData::InstanceType() const { return PlaySoundEffector::StaticType(); }
}  // namespace Internal

DESCRIBE(PlaySoundEffector) { type.Base<Effector>(); }

bool PlaySoundEffector::AssignData(std::shared_ptr<Internal::EffectorData> data) {
    return AssignTyped(data, Data, "PlaySoundEffectorData");
}

void PlaySoundEffector::ProcessPlayForward(float t, bool) {
    if (t <= std::numeric_limits<float>::denorm_min()) {
        _hasPlayed = false;
        return;
    }
    if (_hasPlayed) return;
    const std::string key = Data->SoundKey();
    if (key.empty()) return Log::Error("Audio key is not filled");
    // The source is kept so that Reset can stop it; a later start replaces it.
    if (const Ref<IAudioService> audio = Core::GetService<IAudioService>()) _sound = audio->Play(key);
    // Set even when there is no audio service, so that case is not retried until the value has
    // been back at zero. An empty key returns earlier and is logged again on each value above
    // zero.
    _hasPlayed = true;
}

void PlaySoundEffector::Reset() {
    if (_sound && _sound->IsPlaying()) _sound->Stop();
    _sound.reset();
    _hasPlayed = false;
}

}  // namespace Helvanta::Effects
