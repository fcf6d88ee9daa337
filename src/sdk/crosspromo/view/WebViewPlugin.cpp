/*
 * Keeps the pages that the ads ask for and plays the platform's side of the conversation with
 * them. The static calls of the four web-view classes go to the one WebViewSide of the engine,
 * which notes each page in its history, marks it as showing and hands it to the presenter of its
 * kind. Answers travel the other way through Report, which posts them to the engine, so a caller
 * gets control back before its listener hears anything. The store calls keep a separate record,
 * which others can read or subscribe to.
 */
#include "sdk/crosspromo/view/WebViewPlugin.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/view/AdCards.h"

namespace Helvanta::CrossPromo::Android {

namespace {

constexpr std::string_view FileScheme = "file://";

// Keeps only the string members of a JSON object: {"a":"x","b":3} gives just a -> x. Text that
// does not parse gives an empty map and a warning; valid JSON that is not an object gives an empty
// map without one.
std::map<std::string, std::string> ReadContents(const std::string& json) {
    std::map<std::string, std::string> contents;
    try {
        const nlohmann::json parsed = nlohmann::json::parse(json);
        if (!parsed.is_object()) return contents;
        for (const auto& [key, value] : parsed.items())
            if (value.is_string()) contents[key] = value.get<std::string>();
    } catch (const nlohmann::json::exception&) {
        Log::Warning("[CP] A page's contents cannot be read; it is shown without them.");
    }
    return contents;
}

// Held through Engine::Get, so the list and its event belong to the engine and are shared by the
// three store calls.
struct StoreRecord {
    std::vector<Store::Opening> openings;
    Event<const Store::Opening&> opened;
};

// The opening is stored before the event fires, so a subscriber that reads Openings() already
// finds it there.
void Record(Store::Opening opening) {
    Log::InfoFormat("[CP] The store would open {0} ({1}, {2}).", opening.target, opening.call, opening.vendorBundleId);
    StoreRecord& record = Engine::Get<StoreRecord>();
    record.openings.push_back(opening);
    record.opened(record.openings.back());
}

}  // namespace

std::string WebViewPage::CreativePath() const {
    const auto found = contents.find("$asset_path_0$");
    if (found == contents.end()) return {};
    std::string path = found->second;
    if (path.starts_with(FileScheme)) path.erase(0, FileScheme.size());
    return path;
}

// The cards get this object by reference rather than through Current(), because it is still being
// constructed here.
WebViewSide::WebViewSide() { InstallAdCards(*this); }

WebViewSide& WebViewSide::Current() { return Engine::Get<WebViewSide>(); }

// Replaces the listener of that kind. A null one silences the kind, since Report drops events that
// find no listener.
void WebViewSide::SetListener(WebViewKind kind, ListenerPtr listener) { _listeners[kind] = std::move(listener); }

// A page of the same kind that is already up is overwritten without any event; ShowBanner adds its
// own "override" for that reason.
void WebViewSide::Show(WebViewKind kind, std::string id, std::string htmlPath, const std::string& contentsJson) {
    WebViewPage page{kind, std::move(id), std::move(htmlPath), ReadContents(contentsJson)};
    // Copied into the history first, because the next line moves the page away.
    _history.push_back(page);
    // The reference is to the map's own element, so the presenter gets a page that lives on after
    // this call, until it is hidden or replaced.
    const WebViewPage& shown = _showing[kind] = std::move(page);
    if (const auto presenter = _presenters.find(kind); presenter != _presenters.end() && presenter->second)
        presenter->second(&shown);
}

void WebViewSide::Hide(WebViewKind kind) {
    // Hiding a kind that shows nothing ends here, so the presenter is not told twice that its page
    // is gone.
    if (_showing.erase(kind) == 0) return;
    if (const auto presenter = _presenters.find(kind); presenter != _presenters.end() && presenter->second)
        presenter->second(nullptr);
}

// The pointer leads into the map: Hide makes it invalid, and a later Show of the same kind changes
// the page behind it. Copy what must outlast either call.
const WebViewPage* WebViewSide::Showing(WebViewKind kind) const {
    const auto found = _showing.find(kind);
    return found == _showing.end() ? nullptr : &found->second;
}

void WebViewSide::Report(WebViewKind kind, std::string adId, std::string eventId, std::string data) {
    // The listener is the one set last when the answer arrives, as on the platform.
    Engine::Post([kind, adId = std::move(adId), eventId = std::move(eventId), data = std::move(data)] {
        // Looked up when the event is delivered, which is what makes a listener set after Report
        // receive it.
        WebViewSide& side = Current();
        const auto found = side._listeners.find(kind);
        if (found == side._listeners.end() || !found->second) return;
        // This copy keeps the listener alive through its own callback, even if the callback sets
        // another listener for the kind.
        const ListenerPtr listener = found->second;
        listener->OnAdEventReceived(adId, eventId, data);
    });
}

void WebViewBanner::Initialize() { Log::Info("[CP] The banner web view is ready."); }

void WebViewBanner::SetAdEventListener(ListenerPtr listener) {
    WebViewSide::Current().SetListener(WebViewKind::Banner, std::move(listener));
}

void WebViewBanner::ShowBanner(const std::string& bannerId, const std::string& htmlPath,
                               const std::string& contentsJson) {
    WebViewSide& side = WebViewSide::Current();
    // The old id has to be read before Show overwrites that page. With A up, showing B reports
    // "override" for A, while showing A again reports nothing.
    if (const WebViewPage* previous = side.Showing(WebViewKind::Banner); previous && previous->id != bannerId)
        side.Report(WebViewKind::Banner, previous->id, "override");
    side.Show(WebViewKind::Banner, bannerId, htmlPath, contentsJson);
}

void WebViewBanner::HideBanner() {
    WebViewSide& side = WebViewSide::Current();
    if (const WebViewPage* banner = side.Showing(WebViewKind::Banner)) {
        // Copied because Hide erases the page that holds the id.
        const std::string id = banner->id;
        side.Hide(WebViewKind::Banner);
        side.Report(WebViewKind::Banner, id, "hidden");
    }
}

void WebViewBanner::UnloadBanner() {
    WebViewSide& side = WebViewSide::Current();
    std::string id;
    if (const WebViewPage* banner = side.Showing(WebViewKind::Banner))
        id = banner->id;
    else if (!side.History().empty())
        id = side.History().back().id;
    // Does nothing if the banner is already gone. This call sends "unloaded" and no "hidden",
    // unlike HideBanner.
    side.Hide(WebViewKind::Banner);
    if (!id.empty()) side.Report(WebViewKind::Banner, id, "unloaded");
}

void WebViewInterstitial::ShowInterstitial(const std::string& id, const std::string& htmlPath,
                                           const std::string& contentsJson) {
    WebViewSide::Current().Show(WebViewKind::Interstitial, id, htmlPath, contentsJson);
}

void WebViewInterstitial::SetAdEventListener(ListenerPtr listener) {
    WebViewSide::Current().SetListener(WebViewKind::Interstitial, std::move(listener));
}

void WebViewRewarded::ShowRewarded(const std::string& id, const std::string& htmlPath,
                                   const std::string& contentsJson) {
    WebViewSide::Current().Show(WebViewKind::Rewarded, id, htmlPath, contentsJson);
}

void WebViewRewarded::SetAdEventListener(ListenerPtr listener) {
    WebViewSide::Current().SetListener(WebViewKind::Rewarded, std::move(listener));
}

void WebViewMoreGames::ShowMoreGames(const std::string& id, const std::string& htmlPath,
                                     const std::string& contentsJson) {
    WebViewSide::Current().Show(WebViewKind::MoreGames, id, htmlPath, contentsJson);
}

void WebViewMoreGames::SetAdEventListener(ListenerPtr listener) {
    WebViewSide::Current().SetListener(WebViewKind::MoreGames, std::move(listener));
}

void Store::Open(const std::string& vendorBundleId, const std::string& storeLink) {
    Record({"Open", vendorBundleId, storeLink});
}

// Only the bundle id and the deep link are recorded; the overlay mode and the app identifier have
// no effect here.
void Store::OpenDeeplinkWithIntent(const std::string& vendorBundleId, const std::string& deeplink, bool overlayMode,
                                   const std::string& appIdentifier) {
    (void)overlayMode;
    (void)appIdentifier;
    Record({"OpenDeeplinkWithIntent", vendorBundleId, deeplink});
}

// The vendor id stays empty, and the bundle id takes the place of the link as the target.
void Store::OpenAppDirectly(const std::string& bundleId) { Record({"OpenAppDirectly", {}, bundleId}); }

const std::vector<Store::Opening>& Store::Openings() { return Engine::Get<StoreRecord>().openings; }

Event<const Store::Opening&>& Store::Opened() { return Engine::Get<StoreRecord>().opened; }

}  // namespace Helvanta::CrossPromo::Android
