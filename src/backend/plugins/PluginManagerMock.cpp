#include "backend/plugins/PluginManagerMock.h"

#include "backend/plugins/EditorDeviceInfo.h"
#include "backend/plugins/redeem/PMRewardForCode.h"
#include "framework/log/BridgeLog.h"
#include "platform/Device.h"
#include "platform/ExternalLinks.h"
#include "store/purchases/EditorStoreFacade.h"
#include "ui/localization/Localize.h"

namespace Monetization {

Task<> PluginManagerMock::StartPluginManager() {
    if (_ready) return Task<>::Completed();
    BridgeLog::Log("MOCK IPluginManagerFacade implementation");
    _store = std::make_shared<EditorStoreFacade>();
    _deviceInfo = std::make_unique<EditorDeviceInfo>();
    _ready = true;
    _codeRelays += PMRewardForCode::RedeemedEvent().Subscribe(
        [this](const CodeRedemption& redemption) { GrantRewardForCodeSuccess(redemption); });
    _codeRelays += PMRewardForCode::FailToGetRewardEvent().Subscribe(
        [this](const std::string& reason) { GrantRewardForCodeFailed(reason); });
    PluginManagerReadyEvent();
    return Task<>::Completed();
}

void PluginManagerMock::Dispose() {
    _ready = false;
    _codeRelays.Clear();
    _store.reset();
}

Task<> PluginManagerMock::InitializeInApps(std::vector<Ref<IInApp>> inApps,
                                           std::vector<Ref<ISubscription>> subscriptions) {
    if (!_store) throw std::logic_error("The plug-ins have not been started");
    return _store->InitializeInApps(std::move(inApps), std::move(subscriptions));
}

void PluginManagerMock::OpenRedeemCodePopup() {
    PMRewardForCode::InitIfDoesntExist();
    PMRewardForCode::SetTextRewardForCode(Localize::Text("redeem_code_title"), Localize::Text("redeem_code_message"),
                                          Localize::Text("redeem_code_error_title"),
                                          Localize::Text("redeem_code_error_message"), Localize::Text("ok"),
                                          Localize::Text("cancel"));
    PMRewardForCode::GetRewardForCode(Device::UniqueIdentifier());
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
