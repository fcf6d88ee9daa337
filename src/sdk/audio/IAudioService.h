#pragma once

#include <memory>
#include <string_view>

#include "sdk/core/services/CoreService.h"

namespace Helvanta {

// A sound that the audio service plays.
class ISoundSource {
public:
    virtual ~ISoundSource() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
};

// The SDK's sounds by key. The game plays its sounds itself, so no such service is configured and SDK sounds stay
// silent.
class IAudioService : public virtual ICoreService {
public:
    virtual std::shared_ptr<ISoundSource> Play(std::string_view key) = 0;
};

}  // namespace Helvanta
