#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/crosspromo/CrossPromoPlugins.h"
#include "sdk/crosspromo/view/WebViewPlugin.h"

namespace Helvanta::CrossPromo {

class CrossPromoService;
class FullscreenAdUnitController;

// The platform listener of the web views: hands each page event to one handler.
class AndroidCallbackHandler final : public Android::WebViewAdEventListener {
public:
    using AndroidAdEventReceivedDelegate =
        std::function<void(const std::string& adId, const std::string& eventId, const std::string& data)>;

    explicit AndroidCallbackHandler(AndroidAdEventReceivedDelegate callback) : _callback(std::move(callback)) {}
    void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data) override {
        if (_callback) _callback(adId, eventId, data);
    }

private:
    AndroidAdEventReceivedDelegate _callback;
};

// What every web-view ad shares: its record, its files and the refusal to be used once destroyed.
class WebViewAd : public IAd {
public:
    explicit WebViewAd(AdBuild build);
    ~WebViewAd() override { EndLife(); }

    AdInfoPtr DisplayedAdInfo() const override;
    void AddTrackingParam(const std::string& key, const std::string& value) override;

    const std::string& Identifier() const { return _identifier; }
    bool IsDestroyed() const { return _isDestroyed; }
    void MarkDestroyed() { _isDestroyed = true; }
    const std::string& LocalHostAssetUrl() const { return _localHostAssetUrl; }
    const std::string& LocalContentAssetUrl() const { return _localContentAssetUrl; }
    bool ImpressionTracked() const { return _impressionTracked; }
    // The ad's own record; the click flags are written back into it.
    const std::shared_ptr<CrossPromo::DisplayedAdInfo>& Record() const { return _currentlyDisplayedAdInfo; }

protected:
    // False, through the SDK's error policy, for a destroyed ad.
    bool CanBeUsed() const;
    static CrossPromoService* Service();
    // The whole-ad impression, once per ad; it moves the queue on.
    void ImpressOnce(AdUnit unit);
    AdInfoPtr RecordCopy() const { return _currentlyDisplayedAdInfo->Copy(); }
    // Runs the step a frame later, keeping the ad alive until then: its controller may let go of it at once.
    void AfterAFrame(std::function<void()> step);
    // A tap on the page: the service follows the click, the record keeps whether it went through, then Clicked.
    Task<> RunClick(AdUnit unit);
    // The page's "shown": with the page up, the impression and Shown; otherwise ShowFailed.
    void OnPageShown(bool success);

    bool _isDestroyed = false;
    bool _impressionTracked = false;
    std::string _identifier;
    std::string _localHostAssetUrl;
    std::string _localContentAssetUrl;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> _currentlyDisplayedAdInfo;
};

// A banner page along the bottom of the screen.
class Banner final : public WebViewAd {
public:
    using WebViewAd::WebViewAd;
    ~Banner() override { EndLife(); }

    void Show() override;
    void Click() override;
    void Hide() override;
    void Destroy() override;
    void Impress() override { ImpressOnce(AdUnit::Banner); }
    void OnBannerExecuted(bool success) { OnPageShown(success); }

    // The banner controller's handling of the page's events.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
};

// A full-screen page that may show several games, each clicked and seen on its own: the base of the interstitial and
// the rewarded ad.
class FullscreenWebViewAd : public WebViewAd, public ISplitAd {
public:
    FullscreenWebViewAd(AdUnit unit, AdBuild build) : WebViewAd(std::move(build)), _unit(unit) {}
    ~FullscreenWebViewAd() override { EndLife(); }

    void Click() override { RunClick(_unit).Forget(); }
    void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) override;
    void Destroy() override { MarkDestroyed(); }
    void Impress() override { ImpressOnce(_unit); }
    void Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) override;
    void OnAdExecuted(bool success) { OnPageShown(success); }

    // The events both kinds of page send alike: "click", "impression" and "shown". False for any other event.
    // `kind` names the ad in the log.
    static bool HandleSharedEvent(FullscreenAdUnitController& controller, std::string_view kind,
                                  const std::string& adId, const std::string& eventId, const std::string& data);

protected:
    // The page's contents: the creative, the pause call and the platform's name.
    std::string PageContents() const;

private:
    Task<> RunSplitClick(std::string appId, std::vector<std::string> clickEndpoints);

    AdUnit _unit;
};

class Interstitial final : public FullscreenWebViewAd {
public:
    explicit Interstitial(AdBuild build) : FullscreenWebViewAd(AdUnit::Interstitial, std::move(build)) {}
    ~Interstitial() override { EndLife(); }

    void Show() override;
    void Hide() override;

    // The interstitial controller's handling of the page's events.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
};

// The page texts the platform puts in: "googlePlay", "ios" or "not-supported".
std::string PlatformName();
// "file://" and the path, as a URI: separators forward, and characters outside a path escaped.
std::string FileUri(const std::string& path);
// A page event's "true" or "false", in any case and with blanks around; anything else is false.
bool ReadBool(const std::string& data, bool* readable = nullptr);

// The page events of a split creative.
struct WebEventData {
    std::vector<std::string> links;
    std::string platformId;
};
// Throw std::invalid_argument for data that is not of that form.
WebEventData ReadWebEventData(const std::string& json);
std::vector<WebEventData> ReadWebAppImpressEvent(const std::string& json);

}  // namespace Helvanta::CrossPromo
