#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Stands in for the attribution vendor's plug-in on a phone: its events and ad revenue go to the journal under the
// outlet "appsflyer", and once started it reports the install as organic, as the vendor does for an install that no
// campaign brought. Engine::Get<AppsFlyerPlugin>().
class AppsFlyerPlugin {
public:
    using Parameters = std::map<std::string, std::string>;
    // The plug-in's numbers for the mediation networks.
    enum class MediationNetwork { IronSource = 2, ApplovinMax = 3, Custom = 13, DirectMonetization = 14 };

    // The callbacks come on the main thread, on a later frame than the call that caused them.
    void InitSdk(std::string_view devKey, std::string_view appId, std::function<void(std::string)> conversionSuccess,
                 std::function<void(std::string)> conversionFail);
    void SetIsDebug(bool debug) { _debug = debug; }
    void EnableTcfDataCollection(bool enable) { _tcf = enable; }
    void StartSdk();
    bool IsStarted() const { return _started; }
    void SetCustomerUserId(std::string_view id) { _customerUserId = std::string(id); }
    const std::string& CustomerUserId() const { return _customerUserId; }
    void SetAppInviteOneLinkId(std::string_view id) { _oneLinkId = std::string(id); }
    void UpdateServerUninstallToken(std::string_view token) { _uninstallToken = std::string(token); }
    const std::string& UninstallToken() const { return _uninstallToken; }
    void SendEvent(std::string_view name, const Parameters& parameters);
    void LogAdRevenue(std::string_view network, MediationNetwork mediation, std::string_view currency, double revenue,
                      const Parameters& parameters);
    void SetAdditionalData(const Parameters& data);
    // The vendor's id of this install, made once and kept in the store.
    std::string GetAppsFlyerId() const;
    // Whether the phone's billing library is there for the purchase connector; this platform has none.
    static bool HasBillingLibrary() { return false; }
    // The plug-in's reading of a callback text: a JSON object whose values are kept as their text. Throws
    // std::invalid_argument for anything else.
    static Parameters CallbackStringToDictionary(std::string_view text);

private:
    std::function<void(std::string)> _conversionSuccess;
    std::function<void(std::string)> _conversionFail;
    bool _started = false;
    bool _debug = false;
    bool _tcf = false;
    std::string _customerUserId;
    std::string _oneLinkId;
    std::string _uninstallToken;
};
