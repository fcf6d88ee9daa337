#pragma once

#include <functional>

namespace Helvanta::Initialization {

// Fetches the configuration's remote patch and hands it to ConfigTools::ApplyPatch. The core starts it before the
// services and stops it after them. Either callback may be empty.
class IRemoteConfigHandler {
public:
    virtual ~IRemoteConfigHandler() = default;

    // Whether the services can be made to wait for its callback.
    virtual bool IsAwaitable() const = 0;
    virtual void Initialize(std::function<void()> configDownloadedCallback) = 0;
    virtual void Deinitialize(std::function<void()> callback) = 0;
};

}  // namespace Helvanta::Initialization
