#pragma once

#include "sdk/crosspromo/CrossPromoContracts.h"

namespace Helvanta::CrossPromo {

// The base of every click target: raises Click, and turns a tracking address into the store address it leads to.
class ClickTarget : public IClickTarget {
public:
    // Every click that a target has handled.
    static Event<AdInfoPtr>& Click();
    // Redirects followed before giving up.
    static constexpr int MaximumRedirects = 10;

    ~ClickTarget() override { EndLife(); }

    int Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) override;
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                            std::vector<std::string> trackingEndpoints) override;
    virtual bool MatchStoreUrl(const std::string& url) const = 0;

    // The store address that the tracking address redirects to, or none.
    Task<std::optional<std::string>> HandleRedirectClickEvent(std::string url);

    // Only web pages go to the URL opener: an address that is not http or https is refused.
    static bool IsWebAddress(const std::string& url);
    // Opens a web address through the URL opener; false (with a warning) for anything else.
    static bool OpenWebAddress(const std::string& url);
};

// Opens the ad's web page, after calling its click-tracking addresses once.
class ClickTargetWeb final : public ClickTarget {
public:
    int Priority() const override { return 99; }
    bool MatchStoreUrl(const std::string&) const override { return false; }
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) override;
    using ClickTarget::ExecuteClick;
};

// One store's link of a game in the more-games reply.
struct CrossPromoAppStoreClickTarget {
    REFLECTED_RECORD(CrossPromoAppStoreClickTarget);
    std::string url;
    bool useDefaultPage = false;
    std::string appleId;
    std::string productPageId;
    bool ignoreWhitelist = false;
};

struct CrossPromoWebTarget {
    REFLECTED_RECORD(CrossPromoWebTarget);
    std::string url;
    bool ignoreWhitelist = false;
};

struct CrossPromoAndroidTarget {
    REFLECTED_RECORD(CrossPromoAndroidTarget);
    std::string url;
    bool useDefaultPage = false;
    std::string bundleId;
    std::string utmSource;
    bool ignoreWhitelist = false;
};

// Where a click on a promoted game may lead, per store.
struct CrossPromoClickTarget {
    REFLECTED_RECORD(CrossPromoClickTarget);
    std::optional<CrossPromoAppStoreClickTarget> appStore;
    std::optional<CrossPromoWebTarget> web;
    std::optional<CrossPromoAndroidTarget> googlePlay;
    std::optional<CrossPromoAndroidTarget> amazonStore;
    std::optional<CrossPromoAndroidTarget> samsungStore;
};

}  // namespace Helvanta::CrossPromo
