/*
 * Waits in turn for the core, the plug-ins and their downloads, each step replacing the
 * subscription of the one before, and hands a patch that it finds to ConfigTools.
 */
#include "sdk/core/config/PluginsRemoteConfigHandler.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/services/IPluginsService.h"

namespace Helvanta::Initialization {

DESCRIBE(PluginsRemoteHandlerConfig) {
    type.Field("coreDiffKey", &PluginsRemoteHandlerConfig::coreDiffKey).Saved("CoreDiffKey");
}
DESCRIBE(PluginsRemoteConfigHandler) {}

void PluginsRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
    _coreDiffKey = Core::Config().GetConfigNode<PluginsRemoteHandlerConfig>()->coreDiffKey;
    if (!_coreDiffKey.empty()) _waiting = Core::InitializationSucceeded().Subscribe([this] { OnCoreInitialized(); });
    // Called at once, without waiting for a patch.
    if (configDownloadedCallback) configDownloadedCallback();
}

void PluginsRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    _waiting.Dispose();
    if (callback) callback();
}

void PluginsRemoteConfigHandler::OnCoreInitialized() {
    const Ref<IPluginsService> plugins = Core::Plugins();
    if (!plugins) return;
    // A service that is already up is used directly; only otherwise is there an event to wait for.
    if (plugins->IsInitialized()) return OnPluginsInitialized();
    _waiting = plugins->Initialized.Subscribe([this] { OnPluginsInitialized(); });
}

void PluginsRemoteConfigHandler::OnPluginsInitialized() {
    _waiting = Core::Plugins()->Config().NewConfigDownloaded.Subscribe([this] { TryApplyPatch(); });
    // Parameters may have arrived before the subscription, so they are tried once without an
    // event. ApplyPatch ignores a repeat of the stored patch.
    TryApplyPatch();
}

void PluginsRemoteConfigHandler::TryApplyPatch() const {
    const std::string patch = Core::Plugins()->Config().GetParameter(_coreDiffKey, "");
    if (!patch.empty()) ConfigTools::ApplyPatch(patch, true);
}

}  // namespace Helvanta::Initialization
