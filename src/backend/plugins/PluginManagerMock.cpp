#include "backend/plugins/PluginManagerMock.h"

#include "backend/plugins/EditorDeviceInfo.h"
#include "framework/log/BridgeLog.h"
#include "platform/ExternalLinks.h"

namespace Monetization {

Task<> PluginManagerMock::StartPluginManager() {
    if (_ready) return Task<>::Completed();
    BridgeLog::Log("MOCK IPluginManagerFacade implementation");
    _deviceInfo = std::make_unique<EditorDeviceInfo>();
    _ready = true;
    PluginManagerReadyEvent();
    return Task<>::Completed();
}

void PluginManagerMock::OpenPrivacyPolicy() { BridgeLog::Log("Open privacy policy mock"); }
void PluginManagerMock::OpenTermsOfService() { BridgeLog::Log("Open terms of service mock"); }

bool PluginManagerMock::RequireUpdate(bool& isForced) const {
    isForced = true;
    return false;
}

void PluginManagerMock::ShowMailComposer(const std::string& toAddress, const std::string& subject,
                                         const std::string& text) {
    ExternalLinks::Open(ExternalLinks::MailLink(toAddress, subject, text));
}

}  // namespace Monetization
