#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/config/IRemoteConfigHandler.h"

namespace Helvanta::Initialization {

struct PluginsRemoteHandlerConfig : ConfigNode {
    REFLECTED(PluginsRemoteHandlerConfig);
    static constexpr std::string_view Key = "PluginsRemoteHandlerConfig";

    // The remote parameter that carries the patch.
    std::string coreDiffKey = "CORE_CONFIG_DIFF";
};

// Takes the patch from the plug-ins service's remote parameters: once the core is up, and after every later download.
class PluginsRemoteConfigHandler final : public Object, public IRemoteConfigHandler {
    REFLECTED(PluginsRemoteConfigHandler);

    bool IsAwaitable() const override { return false; }
    void Initialize(std::function<void()> configDownloadedCallback) override;
    void Deinitialize(std::function<void()> callback) override;

private:
    void OnCoreInitialized();
    void OnPluginsInitialized();
    void TryApplyPatch() const;

    std::string _coreDiffKey;
    // It waits for one thing at a time: the core, then the plug-ins, then downloads.
    Subscription _waiting;
};

}  // namespace Helvanta::Initialization
