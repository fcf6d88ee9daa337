#include "backend/plugins/PluginManagerFacade.h"

#include "backend/plugins/PluginManagerMock.h"
#include "backend/plugins/SupportSettings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

namespace Monetization {

DESCRIBE(PluginManagerFacade) { type.Base<GameSystem>(); }

PluginManagerFacade::PluginManagerFacade() : PluginManagerFacade(std::make_unique<PluginManagerMock>()) {}

PluginManagerFacade::PluginManagerFacade(std::unique_ptr<IPluginManagerFacade> implementation)
    : _implementation(std::move(implementation)) {}

void PluginManagerFacade::AwakeSystem() {
    _relays += _implementation->PluginManagerReadyEvent.Subscribe([this] { PluginManagerReadyEvent(); });
    _relays += _implementation->GrantRewardForCodeSuccess.Subscribe(
        [this](const std::string& reward, int quantity) { GrantRewardForCodeSuccess(reward, quantity); });
    _relays += _implementation->GrantRewardForCodeFailed.Subscribe(
        [this](const std::string& message) { GrantRewardForCodeFailed(message); });
}

void PluginManagerFacade::Dispose() {
    _relays.Clear();
    _implementation->Dispose();
}

std::string PluginManagerFacade::GetSupportEmail() { return GameSettings::GetSetting<SupportSettings>()->Email; }

}  // namespace Monetization
