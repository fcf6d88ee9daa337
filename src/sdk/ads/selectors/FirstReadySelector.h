#pragma once

#include "sdk/ads/ISelector.h"

namespace Helvanta::Advertisements::Selectors {

// Answers the first provider that is ready, or else the first to get ready while all prepare at once.
class FirstReadySelector : public ISelector {
public:
    ~FirstReadySelector() override { EndLife(); }

    std::string ClassName() const override { return "FirstReadySelector"; }
    Task<ProviderPtr> SelectProvider(std::vector<ProviderPtr> providers, std::string placement, bool immediate,
                                     CancellationToken token) override;
    void OnFinished(const AdResultBase&) override {}

protected:
    static Task<ProviderPtr> FirstReady(std::vector<ProviderPtr> providers, std::string placement,
                                        CancellationToken token);
};

// Tries the cross-promotion provider first, then all of them as the first-ready selector does.
class CrossPromoFirstSelector : public FirstReadySelector {
public:
    std::string ClassName() const override { return "CrossPromoFirstSelector"; }
    Task<ProviderPtr> SelectProvider(std::vector<ProviderPtr> providers, std::string placement, bool immediate,
                                     CancellationToken token) override;
};

// Tries the mediation provider first, then all of them as the first-ready selector does.
class CrossPromoLastSelector : public FirstReadySelector {
public:
    std::string ClassName() const override { return "CrossPromoLastSelector"; }
    Task<ProviderPtr> SelectProvider(std::vector<ProviderPtr> providers, std::string placement, bool immediate,
                                     CancellationToken token) override;
};

}  // namespace Helvanta::Advertisements::Selectors
