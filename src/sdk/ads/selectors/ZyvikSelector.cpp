/*
 * Picks which of two ad providers answers a request, the first mediation one or the first
 * cross-promotion one in the list, in a coroutine that prepares them in turn. SelectProvider
 * orders the pair by the pacing counters, gives the remote values time to arrive, checks the
 * revenue floor and then runs the retry cycles, while PrepareOrTimeout makes the limited attempts.
 * The counters change in OnFinished, so the interval advances only when results are reported
 * there. The unit's configuration is read through a pointer and may change between two awaits.
 */
#include "sdk/ads/selectors/ZyvikSelector.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Enum.h"
#include "sdk/ads/PrepareAsync.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace Helvanta::Advertisements::Selectors {

using AdvertisementsExtensions::PrepareAsync;

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

// A result type other than these three, such as that of the app-open ad, gets the plain preamble
// without a unit name.
std::string Preamble(std::string_view resultType) {
    if (resultType == AdResultTypes::Interstitial) return "[ZyvikSelector:Interstitial]";
    if (resultType == AdResultTypes::Rewarded) return "[ZyvikSelector:Rewarded]";
    if (resultType == AdResultTypes::Banner) return "[ZyvikSelector:Banner]";
    return "[ZyvikSelector]";
}

}  // namespace

std::string ZyvikSelector::TimeSinceStartup() { return fmt::format("Time since startup {:.3f}s", Time::RealTime()); }

ZyvikSelector::ZyvikSelector(std::string resultType)
    : ZyvikSelector(std::move(resultType), Core::GetService<Firebase::IFirebaseRemoteConfigService>()) {}

// The argument is moved into _resultType first, and the preamble is then built from the member.
// This relies on _resultType being declared before _logPreamble in the class.
ZyvikSelector::ZyvikSelector(std::string resultType, Ref<Firebase::IFirebaseRemoteConfigService> remoteConfig)
    : _resultType(std::move(resultType)), _logPreamble(Preamble(_resultType)) {
    _configNode = Core::Config().GetConfigNode<ZyvikSelectorConfigNode>();
    _importer = std::make_shared<ZyvikFirebaseConfigurationImporter>(_resultType);
    if (_configNode->importFirebaseConfig) _importer->ImportConfig(_configNode, remoteConfig);
    // This pointer does not own its target: it leads either to the entry that ConfigFor finds,
    // with _configNode held beside it, or to _privateConfig below.
    _adUnitConfig = _configNode->ConfigFor(_resultType);
    // A unit without an entry of its own, as the app-open ad is, gets the defaults.
    if (!_adUnitConfig) {
        Log::Info("[ZyvikSelector] No configuration found for " + _resultType + ", creating default");
        _privateConfig = std::make_unique<ZyvikSelectorAdUnitConfig>();
        _adUnitConfig = _privateConfig.get();
    }
}

void ZyvikSelector::Info(const std::string& message) const { Log::Info(message); }

Task<ProviderPtr> ZyvikSelector::SelectProvider(std::vector<ProviderPtr> providers, std::string placement,
                                                bool immediate, CancellationToken token) {
    // Past this check at least one of the two searches below finds a provider, so when one kind is
    // missing the other is there to be prepared.
    if (providers.empty()) {
        Info(_logPreamble + " No providers found, returning null.");
        co_return nullptr;
    }
    Info(fmt::format("{} Selecting from {} providers, {}", _logPreamble, providers.size(), TimeSinceStartup()));
    if (!_adUnitConfig) {
        Log::Error(_logPreamble + " No configuration, creating a new one");
        _privateConfig = std::make_unique<ZyvikSelectorAdUnitConfig>();
        _adUnitConfig = _privateConfig.get();
    }
    // A reference and not a copy: values imported during one of the awaits below are seen by the
    // lines after it.
    ZyvikSelectorAdUnitConfig& config = *_adUnitConfig;

    // The first provider of each kind counts and further ones are ignored. The elements are
    // dereferenced unchecked, so the list must hold no null.
    const auto mediation = std::ranges::find_if(providers, [](const ProviderPtr& p) { return !IsCrossPromo(*p); });
    const auto crossPromoFound = std::ranges::find_if(providers, [](const ProviderPtr& p) { return IsCrossPromo(*p); });
    const ProviderPtr nonCrossPromo = mediation == providers.end() ? nullptr : *mediation;
    const ProviderPtr crossPromo = crossPromoFound == providers.end() ? nullptr : *crossPromoFound;
    // With one kind alone there is nothing to pace: the provider goes straight to PrepareAsync,
    // without the time limit and the retry cycles used further down.
    if (!nonCrossPromo) {
        Log::Warning(_logPreamble + " No mediation provider found for result " + _resultType);
        co_return co_await PrepareAsync(crossPromo, placement, token);
    }
    if (!crossPromo) {
        Log::Warning(_logPreamble + " No cross promo provider found for result " + _resultType);
        co_return co_await PrepareAsync(nonCrossPromo, placement, token);
    }

    // With cross-promotion off, the mediation gets its attempts before any pairing is made. If
    // they all fail the code goes on, because the remote values may still bring another interval.
    if (config.cpAdInterval == -1) {
        for (int attempt = 0; attempt < config.retryCount; ++attempt)
            if (co_await PrepareOrTimeout(nonCrossPromo, placement, config.mediationTimeout, token))
                co_return nonCrossPromo;
        Info(
            fmt::format("{} Cross-Promo interval is set to -1, but we failed to prepare non-crosspromo after {} "
                        "retries. ",
                        _logPreamble, config.retryCount));
    }

    // Shared, so that RetryMediationLoop can hold the same selection in its own coroutine frame.
    const auto selection = std::make_shared<Selection>();
    selection->token = token;
    selection->placement = placement;
    selection->immediate = immediate;
    // A limit of 2 is reached once two cross-promotion ads have finished successfully; a limit of
    // 0 is never reached.
    const bool crossPromoMaxImpressionsNotReached =
        config.crossPromoMaxNumber < 1 || _crossPromoAdCounter < config.crossPromoMaxNumber;
    selection->crossPromoNoFillOnly = config.cpAdInterval == 0;
    // With an interval of 3, cross-promotion is preferred once three mediation ads have succeeded
    // since the last cross-promotion one (3 >= 3). After two it is still the fallback. Interval 0
    // never prefers it, so there it can only fill in for the mediation.
    const bool preferCrossPromo =
        config.cpAdInterval != 0 && config.cpAdInterval != -1 && crossPromoMaxImpressionsNotReached &&
        (config.crossPromoPossibleFirst || _firstNonCpFired) && _nonCrossPromoAdCounter >= config.cpAdInterval;
    selection->selectedProvider = preferCrossPromo ? crossPromo : nonCrossPromo;
    selection->fallbackProvider = preferCrossPromo ? nonCrossPromo : crossPromo;
    // Started ahead of the wait below, so that the preferred provider can use that time to load.
    selection->selectedProvider->Prepare(placement);

    // The remote pacing may still be on its way: it is waited for, up to its limit.
    const double waitStartTime = Time::RealTime();
    // Checked once a frame. The loop ends on cancellation, when the importer stops waiting, or
    // when the limit has passed: 10000 ms / 1000.0 is 10 seconds. It is not entered when no import
    // is pending.
    while (!token.IsCancellationRequested() && _importer->IsWaitingForFirebaseConfig() &&
           Time::RealTime() - waitStartTime < _configNode->firebaseConfigWaitTimeoutMs / 1000.0)
        co_await NextFrame();

    // Two ways lead here: the remote values have just set -1, or the interval was -1 from the
    // start and the attempts above failed. In the second case a retryCount of 3 allows up to six
    // attempts in all.
    if (config.cpAdInterval == -1) {
        // Cross-promotion was switched off meanwhile: whatever was preferred, only the mediation may answer.
        selection->selectedProvider = nonCrossPromo;
        selection->fallbackProvider = crossPromo;
        co_return co_await RetryMediationLoop(selection);
    }

    // Revenue is given for one impression and the floor for a thousand: 0.002 becomes 2, which is
    // below a floor of 5.
    const double ecpm = selection->selectedProvider->ExpectedRevenue() * 1000;
    if (config.revenueThreshold > 0)
        Info(fmt::format("{} Ad expected revenue (cpm) is {}, compared to set revenue threshold {}.", _logPreamble,
                         ecpm, config.revenueThreshold));
    // The floor applies to a preferred mediation ad alone, so the fallback here is the
    // cross-promotion. If that does not get ready either, the mediation stays preferred and the
    // normal procedure follows despite its low revenue.
    if (selection->selectedProvider == nonCrossPromo && ecpm < config.revenueThreshold) {
        Info(_logPreamble + " Ad expected revenue (cpm) is below revenue threshold for " + nonCrossPromo->ClassName() +
             ", it will now fallback to another provider.");
        if (co_await PrepareOrTimeout(selection->fallbackProvider, placement, config.mediationTimeout, token)) {
            Tag(selection->fallbackProvider, "ecpm-fill");
            co_return selection->fallbackProvider;
        }
    }

    // Tagged before it is known which provider will win, since the returns below hand one out
    // without touching its tag again.
    AddCpTrackingParameters(*selection);

    // An immediate call takes what is ready now, the preferred one first, and starts no new
    // preparation for it. With neither ready it goes through the same waiting cycles as other
    // calls.
    if (immediate) {
        if (selection->selectedProvider->IsReady()) co_return selection->selectedProvider;
        if (selection->fallbackProvider->IsReady()) {
            Info(_logPreamble +
                 " Immediate call is true, and fallback provider is ready, returning fallback provider: " +
                 TimeSinceStartup());
            co_return selection->fallbackProvider;
        }
        Info(_logPreamble +
             " Immediate call is true, but fallback provider is not ready, proceeding with normal "
             "procedure: " +
             TimeSinceStartup());
    }

    for (int cycle = 0; cycle < config.retryCount; ++cycle) {
        if (token.IsCancellationRequested()) {
            Info(_logPreamble + " Cancellation requested, returning null " + TimeSinceStartup());
            co_return nullptr;
        }
        // References into the selection, which this coroutine keeps alive across the awaits.
        const ProviderPtr& selected = selection->selectedProvider;
        const ProviderPtr& fallback = selection->fallbackProvider;
        Info(fmt::format("{} starting cycle {} of {} preferred provider is {} {} immediate={}", _logPreamble, cycle + 1,
                         config.retryCount, selected->ClassName(), TimeSinceStartup(), Bool(immediate)));
        if (co_await PrepareOrTimeout(selected, placement, config.mediationTimeout, token)) {
            // The cast gives null for a provider that has no placement cap, and such a provider is
            // returned as it is.
            const auto* cap = dynamic_cast<const IPlacementCap*>(selected.get());
            if (cap && cap->IsCapped(placement)) {
                Info(_logPreamble + " Mediation cap reached for " + selected->ClassName() + ", trying callback");
                // The await binds tighter than the conditional, so its result chooses the
                // provider. A capped provider is still returned when the fallback does not get
                // ready, and no further cycle follows.
                co_return co_await PrepareOrTimeout(fallback, placement, config.mediationTimeout, token) ? fallback
                                                                                                         : selected;
            }
            co_return selected;
        }
        Info(_logPreamble + " Selected provider was not ready, " + TimeSinceStartup() + ", trying fallback provider");
        // Worked out anew in each cycle, because an ad may have finished or the limit may have
        // changed during the awaits.
        const bool maxNotReached = config.crossPromoMaxNumber < 1 || _crossPromoAdCounter < config.crossPromoMaxNumber;
        // The limit and the first-ad rule hold back cross-promotion alone; a mediation fallback is
        // tried regardless. With a limit of 2 and two impressions counted, a cross-promotion
        // fallback is skipped and the cycle goes on to its pause.
        if ((maxNotReached && (config.crossPromoPossibleFirst || _firstNonCpFired)) || fallback == nonCrossPromo) {
            Info(
                fmt::format("{} conditions crossPromoMaxImpressionsNotReached={} crossPromoPossibleFirst={} "
                            "firstNonCpFired={} fallbackProvider == nonCrossPromo {}",
                            _logPreamble, Bool(maxNotReached), Bool(config.crossPromoPossibleFirst),
                            Bool(_firstNonCpFired), Bool(fallback == nonCrossPromo)));
            if (co_await PrepareOrTimeout(fallback, placement, config.mediationTimeout, token)) {
                Info(fmt::format("{} Selector returns fallback provider {}, fallback provider ready: {}.", _logPreamble,
                                 TimeSinceStartup(), Bool(fallback->IsReady())));
                co_return fallback;
            }
        }
        // The default of 100 gives a pause of 0.1 seconds, which also follows the last cycle.
        co_await Delay(_configNode->waitBeforeRetry / 1000.0, TimeKind::Real, token);
    }
    Info(fmt::format("{} Selector failed to find a provider after {} retries, {}", _logPreamble, config.retryCount,
                     TimeSinceStartup()));
    co_return nullptr;
}

// Tries the mediation alone, with no pause between attempts. It gives null only when a cycle
// begins with the token cancelled; after failed attempts it returns the mediation unprepared, so
// the caller can't take a provider from here as ready.
Task<ProviderPtr> ZyvikSelector::RetryMediationLoop(std::shared_ptr<Selection> selection) {
    Info(_logPreamble + " CrossPromo is disabled " + TimeSinceStartup());
    const ZyvikSelectorAdUnitConfig& config = *_adUnitConfig;
    for (int cycle = 0; cycle < config.retryCount; ++cycle) {
        if (selection->token.IsCancellationRequested()) {
            Info(_logPreamble + " Cancellation requested, returning null " + TimeSinceStartup());
            co_return nullptr;
        }
        Info(
            fmt::format("{} (CrossPromo is disabled)  starting cycle {} of {} preferred provider is {} {} immediate={}",
                        _logPreamble, cycle + 1, config.retryCount, selection->selectedProvider->ClassName(),
                        TimeSinceStartup(), Bool(selection->immediate)));
        if (co_await PrepareOrTimeout(selection->selectedProvider, selection->placement, config.mediationTimeout,
                                      selection->token))
            co_return selection->selectedProvider;
    }
    Info(_logPreamble +
         " (CrossPromo is disabled) Prepare has failed, but we still return mediation, as Cross-Promo "
         "is disbled " +
         TimeSinceStartup());
    co_return selection->selectedProvider;
}

// A provider that is not cross-promotion is passed over silently, so callers need not check the
// kind first.
void ZyvikSelector::Tag(const ProviderPtr& provider, const std::string& value) {
    if (auto* crossPromo = dynamic_cast<ICrossPromoProvider*>(provider.get()))
        crossPromo->AddTrackingParameter(TrackingKey, value);
}

// Sets one tag, by the first rule that fits. With interval 0, a cross-promotion fallback gets
// "internal-fill" until the first mediation ad has succeeded and "no-fill" from then on.
void ZyvikSelector::AddCpTrackingParameters(const Selection& selection) {
    const bool selectedIsCrossPromo = IsCrossPromo(*selection.selectedProvider);
    if (_adUnitConfig->crossPromoPossibleFirst && !_firstNonCpFired && selectedIsCrossPromo)
        return Tag(selection.selectedProvider, "pre-fill");
    if (_firstNonCpFired && selection.crossPromoNoFillOnly && IsCrossPromo(*selection.fallbackProvider))
        return Tag(selection.fallbackProvider, "no-fill");
    Tag(selectedIsCrossPromo ? selection.selectedProvider : selection.fallbackProvider, "internal-fill");
}

// Races the preparation against a delay. The arguments are taken by value because the coroutine
// outlives the caller's expressions.
Task<bool> ZyvikSelector::PrepareOrTimeout(ProviderPtr provider, std::string placement, int ms,
                                           CancellationToken token) {
    if (token.IsCancellationRequested()) {
        Info(_logPreamble + " Cancellation requested");
        co_return false;
    }
    try {
        // Both tasks are kept in variables so that the preparation's state can still be asked
        // after the race.
        const Task<ProviderPtr> prepare = PrepareAsync(provider, placement, token);
        const Task<bool> limit = Delay(ms / 1000.0, TimeKind::Real, token).SuppressCancellation();
        int first = 0;
        try {
            first = co_await WhenAny(Task<>(prepare), Task<>(limit));
        } catch (...) {
            // A faulted preparation, looked at below.
        }
        // Must come before the look at the index: after an exception first is still 0, as if the
        // preparation had won normally.
        if (prepare.IsFaulted()) {
            Info(_logPreamble + " Provider prepare task faulted: " + MessageOf(prepare.Error()) + " stack: ");
            co_return false;
        }
        // Finishing is not enough: a preparation can complete without an ad, so the provider's own
        // state decides.
        if (first == 0 && prepare.IsCompleted()) co_return provider->IsReady();
        // Running out of time does not cancel the preparation. It may still finish later, and a
        // following attempt can then find the provider ready.
        Info(fmt::format("{} PrepareOrTimeout: Timeout occured after {} ms for {} isReady={}, provider task {} ",
                         _logPreamble, _adUnitConfig->mediationTimeout, provider->ClassName(),
                         Bool(provider->IsReady()),
                         prepare.IsCompleted() ? "RanToCompletion" : "WaitingForActivation"));
        co_return false;
    } catch (const std::exception& exception) {
        Log::Error(_logPreamble + " Exception in PrepareOrTimeout: " + exception.what() + ". " + TimeSinceStartup() +
                   ", StackTrace: ");
        co_return false;
    }
}

// Failed ads leave the pacing untouched. With an interval of 2, two mediation successes bring the
// counter to 2 and make cross-promotion preferred; its own success sets the counter back to 0.
void ZyvikSelector::OnFinished(const AdResultBase& result) {
    Info(fmt::format("{} Selector got Finished signal, result was success: {}, {}", _logPreamble,
                     Bool(result.WasSuccess), TimeSinceStartup()));
    if (!result.WasSuccess) return;
    if (result.ProviderIsCrossPromo) {
        ++_crossPromoAdCounter;
        Info(fmt::format("{}  Selector discovered successful Cross-Promo impression (total of {})", _logPreamble,
                         _crossPromoAdCounter));
        // Restarts the interval alone; the cross-promotion total keeps growing towards its limit.
        _nonCrossPromoAdCounter = 0;
        return;
    }
    ++_nonCrossPromoAdCounter;
    if (!_firstNonCpFired)
        Info(fmt::format("{} Selector discovered first successful non-Cross-Promo impression (nr {})", _logPreamble,
                         _nonCrossPromoAdCounter));
    // Set after the test above, so the first success is logged once. It is not cleared again.
    _firstNonCpFired = true;
}

}  // namespace Helvanta::Advertisements::Selectors
