#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/rx/Event.h"

// The maker's web-view plug-in as this build has it. On a phone it is a set of platform classes that show the
// creatives' pages in a web view over the game; here it is a stand-in of our own with the same calls, whose pages are
// ad cards drawn by the game's own windows. A page's markup is read for what it shows, and no script of a downloaded
// page ever runs. The cards answer as the pages would ("shown", "click", "impression", "hidden"), always on the main
// thread, in a later frame, to the listener that was set last on that class.
namespace Helvanta::CrossPromo::Android {

// What a page reports to: the platform's listener interface.
class WebViewAdEventListener {
public:
    virtual ~WebViewAdEventListener() = default;
    virtual void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data) = 0;
};
using ListenerPtr = std::shared_ptr<WebViewAdEventListener>;

enum class WebViewKind { Banner, Interstitial, Rewarded, MoreGames };

// One page that a show call asked for.
struct WebViewPage {
    WebViewKind kind = WebViewKind::Banner;
    std::string id;
    std::string htmlPath;
    // Substitution key -> value, as the contents JSON gave them; a page whose JSON does not read has none.
    std::map<std::string, std::string> contents;

    // "$asset_path_0$" without its "file://": the creative's local file, or empty.
    std::string CreativePath() const;
};

// The plug-in's state in this engine: the last listener of each class, the page each shows, and who draws them.
class WebViewSide {
public:
    // Draws a page, or takes it away (`page` is then null).
    using Presenter = std::function<void(const WebViewPage* page)>;

    // With the game's ad cards as its presenters.
    WebViewSide();
    static WebViewSide& Current();

    void SetListener(WebViewKind kind, ListenerPtr listener);
    void Show(WebViewKind kind, std::string id, std::string htmlPath, const std::string& contentsJson);
    void Hide(WebViewKind kind);
    // The page of that class on the screen now, if any.
    const WebViewPage* Showing(WebViewKind kind) const;
    // Every page shown since the engine started, in order.
    const std::vector<WebViewPage>& History() const { return _history; }

    // What a page says, delivered to its class's current listener in a later frame.
    void Report(WebViewKind kind, std::string adId, std::string eventId, std::string data = {});

    // The ad cards put themselves here; without one a page is shown to nobody and reports nothing by itself.
    void SetPresenter(WebViewKind kind, Presenter presenter) { _presenters[kind] = std::move(presenter); }

private:
    std::map<WebViewKind, ListenerPtr> _listeners;
    std::map<WebViewKind, WebViewPage> _showing;
    std::map<WebViewKind, Presenter> _presenters;
    std::vector<WebViewPage> _history;
};

// com.tarnwel.crosspromotion.WebViewBanner
struct WebViewBanner {
    static void Initialize();
    static void SetAdEventListener(ListenerPtr listener);
    // A banner shown while another is up replaces it, and the other hears "override".
    static void ShowBanner(const std::string& bannerId, const std::string& htmlPath, const std::string& contentsJson);
    static void HideBanner();
    static void UnloadBanner();
};

// com.tarnwel.crosspromotion.WebViewInterstitial
struct WebViewInterstitial {
    static void ShowInterstitial(const std::string& id, const std::string& htmlPath, const std::string& contentsJson);
    static void SetAdEventListener(ListenerPtr listener);
};

// com.tarnwel.crosspromotion.WebViewRewarded
struct WebViewRewarded {
    static void ShowRewarded(const std::string& id, const std::string& htmlPath, const std::string& contentsJson);
    static void SetAdEventListener(ListenerPtr listener);
};

// com.tarnwel.crosspromotion.WebViewMoreGames
struct WebViewMoreGames {
    static void ShowMoreGames(const std::string& id, const std::string& htmlPath, const std::string& contentsJson);
    static void SetAdEventListener(ListenerPtr listener);
};

// com.tarnwel.crosspromotion.Store. This build has no store to open: each call is recorded and logged.
struct Store {
    struct Opening {
        std::string call;
        std::string vendorBundleId;
        // The store link or deep link, or the bundle id of an app opened directly.
        std::string target;
    };

    static void Open(const std::string& vendorBundleId, const std::string& storeLink);
    static void OpenDeeplinkWithIntent(const std::string& vendorBundleId, const std::string& deeplink, bool overlayMode,
                                       const std::string& appIdentifier);
    static void OpenAppDirectly(const std::string& bundleId);

    static const std::vector<Opening>& Openings();
    static Event<const Opening&>& Opened();
};

}  // namespace Helvanta::CrossPromo::Android
