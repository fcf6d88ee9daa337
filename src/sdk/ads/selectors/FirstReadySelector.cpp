/*
 * Chooses which provider will serve an ad. The shared routine takes one that is ready now, or else
 * prepares all of them together and takes the first to succeed. The two cross-promotion selectors
 * first give one preferred provider a chance of its own and use that routine as their fallback. In
 * each case a null answer means that no provider got ready.
 */
#include "sdk/ads/selectors/FirstReadySelector.h"

#include <algorithm>

#include "sdk/ads/PrepareAsync.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Advertisements::Selectors {

using AdvertisementsExtensions::PrepareAsync;

// The unnamed flag is ignored: the selector waits for a load either way.
Task<ProviderPtr> FirstReadySelector::SelectProvider(std::vector<ProviderPtr> providers, std::string placement, bool,
                                                     CancellationToken token) {
    return FirstReady(std::move(providers), std::move(placement), std::move(token));
}

Task<ProviderPtr> FirstReadySelector::FirstReady(std::vector<ProviderPtr> providers, std::string placement,
                                                 CancellationToken token) {
    // Among several ready providers the earliest in the list wins, so the order of the list is a
    // priority.
    for (const ProviderPtr& provider : providers)
        if (provider->IsReady()) co_return provider;

    // The waits that lose go on until their own time limit or the token ends them.
    std::vector<Task<ProviderPtr>> waits;
    for (const ProviderPtr& provider : providers) waits.push_back(PrepareAsync(provider, placement, token));
    while (!waits.empty()) {
        // Rebuilt each round in the same order as waits, so the index from WhenAny fits both
        // lists.
        std::vector<Task<>> pending(waits.begin(), waits.end());
        const int first = co_await WhenAny(pending);
        // A null result means this provider failed or ran out of time, so only its wait is
        // dropped. With three waits, if number 1 ends in null, numbers 0 and 2 stay and are waited
        // for again; an empty provider list skips the loop and gives null.
        if (ProviderPtr ready = waits[first].Result()) co_return ready;
        waits.erase(waits.begin() + first);
    }
    co_return nullptr;
}

Task<ProviderPtr> CrossPromoFirstSelector::SelectProvider(std::vector<ProviderPtr> providers, std::string placement,
                                                          bool, CancellationToken token) {
    const auto crossPromo = std::ranges::find_if(providers, [](const ProviderPtr& p) { return IsCrossPromo(*p); });
    if (crossPromo != providers.end()) {
        // The other providers are not asked while this wait lasts, so a slow cross-promotion load
        // delays the fallback by up to its time limit.
        if (co_await PrepareAsync(*crossPromo, placement, token)) co_return *crossPromo;
        Log::Info(
            "[Advertisements:CrossPromoFirstSelector] CrossPromo provider was not ready, falling back to default "
            "provider.");
    }
    // The list still contains the provider that was just tried, so it gets another chance beside
    // the others.
    co_return co_await FirstReady(providers, placement, token);
}

Task<ProviderPtr> CrossPromoLastSelector::SelectProvider(std::vector<ProviderPtr> providers, std::string placement,
                                                         bool, CancellationToken token) {
    // Only the first provider that is not cross-promotion gets the early chance; any others join
    // in the fallback.
    const auto mediation = std::ranges::find_if(providers, [](const ProviderPtr& p) { return !IsCrossPromo(*p); });
    if (mediation != providers.end() && co_await PrepareAsync(*mediation, placement, token)) co_return *mediation;
    co_return co_await FirstReady(providers, placement, token);
}

}  // namespace Helvanta::Advertisements::Selectors
