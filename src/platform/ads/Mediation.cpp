/*
 * Acts out the loading and showing of ads in coroutines and reports each step through the
 * callbacks of the ad's format. Load fills a unit, keyed by format and ad unit id, after the
 * scripted delay; Show empties the unit and hands its ad to Play. Play runs the ad frame by frame
 * and shares a MediationPlayback with the screen: the screen notes taps and closing there, Play
 * reads them and writes the countdown. _playing holds the one full-screen ad that may run at a
 * time.
 */
#include "platform/ads/Mediation.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

constexpr const char* NetworkName = "AlMAX";

}  // namespace

std::string MediationErrorInfo::CodeName() const {
    switch (Code) {
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case ErrorCode::DisplayFailed: return "DisplayFailed";
        case ErrorCode::NotLoaded: return "NotLoaded";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

std::string MediationErrorInfo::ToString() const { return fmt::format("[{}] {}", CodeName(), Message); }

std::string Mediation::FormatName(MediationFormat format) {
    switch (format) {
        case MediationFormat::Interstitial: return "INTER";
        case MediationFormat::Rewarded: return "REWARDED";
        case MediationFormat::Banner: return "BANNER";
        case MediationFormat::AppOpen: return "APPOPEN";
    }
    return "UNKNOWN";
}

void Mediation::Initialize(std::function<void()> completed) {
    _initialized = true;
    if (completed) completed();
}

void Mediation::Load(MediationFormat format, const std::string& adUnitId) {
    Unit& unit = UnitOf(format, adUnitId);
    // A unit that is loading or already holds an ad ignores the call, and no callback answers it.
    if (unit.loading || unit.loaded) return;
    unit.loading = true;
    LoadAfterDelay(format, adUnitId).Forget();
}

bool Mediation::IsReady(MediationFormat format, const std::string& adUnitId) const {
    const auto unit = _units.find({format, adUnitId});
    return unit != _units.end() && unit->second.loaded.has_value();
}

Task<> Mediation::LoadAfterDelay(MediationFormat format, std::string adUnitId) {
    // A load never answers within the call.
    co_await NextFrame();
    co_await Delay(std::max(0.0, _script.loadSeconds), TimeKind::Real);
    Unit& unit = UnitOf(format, adUnitId);
    // Cleared before a callback runs, so that a LoadFailed handler can call Load again at once.
    unit.loading = false;
    // A fill of 1 or more passes and one of 0 or less fails without a random draw. With 0.25, a
    // draw of 0.2 passes and one of 0.3 does not.
    const bool filled = _script.fill >= 1 || (_script.fill > 0 && Random::NextDouble() < _script.fill);
    if (!filled || _creatives.empty()) {
        Callbacks(format).LoadFailed(adUnitId, {.Code = MediationErrorInfo::ErrorCode::NoFill,
                                                .Message = "No fill",
                                                .AdLoadFailureInfo = fmt::format("{}: no ad to show", NetworkName)});
        co_return;
    }
    // The turn is shared by all formats and units and moves on only when a load fills: with three
    // creatives the fourth filled load gets the first one again.
    const std::string& creative = _creatives[_creativeTurn++ % _creatives.size()];
    unit.loaded = MediationAdInfo{.AdUnitIdentifier = adUnitId,
                                  .AdFormat = FormatName(format),
                                  .NetworkName = NetworkName,
                                  .CreativeIdentifier = creative,
                                  .Placement = {},
                                  .Revenue = _script.revenue};
    Callbacks(format).Loaded(adUnitId, *unit.loaded);
}

void Mediation::Show(MediationFormat format, const std::string& adUnitId, const std::string& placement) {
    Unit& unit = UnitOf(format, adUnitId);
    MediationAdInfo info{.AdUnitIdentifier = adUnitId, .AdFormat = FormatName(format), .Placement = placement};
    const bool loaded = unit.loaded.has_value();
    if (loaded) {
        // The ad is used up here, before Play knows whether it can be shown. The unit can load
        // again while this ad plays, and a second Show before that reports NotLoaded.
        info = *std::exchange(unit.loaded, std::nullopt);
        info.Placement = placement;
    }
    Play(format, std::move(info), loaded).Forget();
}

Subscription Mediation::SetScreen(Screen screen) {
    _screen = std::move(screen);
    return Subscription([self = Ref<Mediation>(this)] {
        if (self) self->_screen = nullptr;
    });
}

Mediation::Outcome Mediation::NextOutcome() const {
    if (_script.outcome != Outcome::Random) return _script.outcome;
    // Watch fills two of the four slots, so it comes up twice as often as either other outcome.
    return std::array{Outcome::Watch, Outcome::Watch, Outcome::CloseEarly, Outcome::DisplayFail}[Random::Range(0, 4)];
}

Task<> Mediation::Play(MediationFormat format, MediationAdInfo info, bool loaded) {
    co_await NextFrame();
    MediationCallbacks& callbacks = Callbacks(format);
    const std::string id = info.AdUnitIdentifier;
    const Outcome outcome = NextOutcome();
    if (!loaded || _playing || outcome == Outcome::DisplayFail) {
        const auto code =
            loaded ? MediationErrorInfo::ErrorCode::DisplayFailed : MediationErrorInfo::ErrorCode::NotLoaded;
        callbacks.DisplayFailed(id, {.Code = code, .Message = loaded ? "The ad could not be shown" : "No ad is loaded"},
                                info);
        co_return;
    }

    callbacks.Displayed(id, info);
    callbacks.RevenuePaid(id, info);
    // A banner has no countdown and no Hidden, and as it never sets _playing it does not block a
    // full-screen ad.
    if (format == MediationFormat::Banner) co_return;

    const auto playback = std::make_shared<MediationPlayback>(format, info, std::max(0.0, _script.adSeconds));
    _playing = playback;
    // Runs when the coroutine ends, so _playing is still set while Hidden's handlers run. A Show
    // from such a handler still works, because its Play waits a frame before it looks at _playing.
    const ScopeExit offScreen([this] { _playing.reset(); });
    Subscription shown = _screen ? _screen(playback) : Subscription();
    const bool byItself = !_screen || _script.closeByItself;
    const double start = Time::RealTime();
    int clicks = 0;
    bool rewarded = false;
    while (true) {
        const double elapsed = Time::RealTime() - start;
        playback->_secondsLeft = std::max(0.0, playback->_seconds - elapsed);
        // Taps since the last frame are reported one by one, before the check for closing, so a
        // tap just before the close still counts.
        for (; clicks < playback->_clicks; ++clicks) callbacks.Clicked(id, info);
        // An ad closed before this pass sees the countdown end earns nothing: closed at 4.99 of 5
        // seconds, it gets no reward even if this pass runs at 5.01.
        if (playback->Finished() && !rewarded && !playback->_closed) {
            rewarded = true;
            if (format == MediationFormat::Rewarded) callbacks.Rewarded(id, info);
            if (byItself) playback->Close();
        }
        // With a countdown of 5 seconds the ad closes at the first frame from 2.5 seconds on.
        if (outcome == Outcome::CloseEarly && elapsed >= playback->_seconds / 2) playback->Close();
        if (playback->_closed) break;
        co_await NextFrame();
    }
    shown.Dispose();
    callbacks.Hidden(id, info);
}
