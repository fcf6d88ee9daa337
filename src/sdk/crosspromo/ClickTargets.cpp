/*
 * Carries out a click on an ad: the web target calls the tracking addresses, opens the ad's page
 * and then raises the shared Click event. Redirects are followed by hand, so that a store address
 * can be caught on the way.
 */
#include "sdk/crosspromo/ClickTargets.h"

#include "engine/core/Strings.h"
#include "engine/net/Http.h"
#include "platform/ExternalLinks.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::CrossPromo {

Event<AdInfoPtr>& ClickTarget::Click() {
    // Built on first use and shared by all targets, so a listener subscribes once.
    static Event<AdInfoPtr> click;
    return click;
}

Task<bool> ClickTarget::ExecuteClick(AdUnit, AdInfoPtr adInfo) {
    Click()(adInfo);
    return Task<bool>::FromResult(true);
}

Task<bool> ClickTarget::ExecuteClick(AdUnit, AdInfoPtr adInfo, std::string, std::vector<std::string>) {
    Click()(adInfo);
    return Task<bool>::FromResult(true);
}

bool ClickTarget::IsWebAddress(const std::string& url) {
    return (Strings::StartsWithIgnoreCase(url, "https://") && url.size() > 8) ||
           (Strings::StartsWithIgnoreCase(url, "http://") && url.size() > 7);
}

bool ClickTarget::OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::WarningFormat("[CP] Refused to open {0}: only web pages are opened.", url);
        return false;
    }
    return ExternalLinks::Open(url);
}

// Returns the first store address met in a redirect, without requesting it, and nothing in all
// other cases. The address is taken by value because the loop replaces it at each hop.
Task<std::optional<std::string>> ClickTarget::HandleRedirectClickEvent(std::string url) {
    for (int redirects = 0; redirects <= MaximumRedirects; ++redirects) {
        const HttpResponse response = co_await Http::Send({.url = url, .timeoutSeconds = 10, .followRedirects = false});
        if (response.status == 301 || response.status == 302) {
            const std::string location = response.Header("Location").value_or("");
            if (MatchStoreUrl(location)) co_return location;
            if (location.empty()) break;
            url = location;
            continue;
        }
        if (response.status == 200) {
            Log::InfoFormat("[CP] Click tracking succeeded with response code {0}. Url: {1}", response.status, url);
        } else {
            Log::WarningFormat("[CP] Click tracking failed with response code {0}. Url: {1}", response.status, url);
        }
        co_return std::nullopt;
    }
    Log::WarningFormat("[CP] Click tracking gave up after {0} redirects. Url: {1}", MaximumRedirects, url);
    co_return std::nullopt;
}

Task<bool> ClickTargetWeb::ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) {
    // The calls run one after another and their results are dropped; a repeated click skips them
    // but still opens the page.
    if (!adInfo->AlreadyClicked())
        for (const std::string& url : adInfo->Clicks()) co_await HandleRedirectClickEvent(url);
    if (const std::string web = adInfo->WebUrl(); !web.empty()) OpenWebAddress(web);
    co_return co_await ClickTarget::ExecuteClick(adUnit, adInfo);
}

}  // namespace Helvanta::CrossPromo
