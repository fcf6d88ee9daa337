/*
 * Decides when a limited offer may start and whether it is running, from the state number in the
 * save and the current rank. A timed offer also saves its start time and derives the rest from its
 * age, so nothing has to be written when it ends. An event offer has no clock: it moves from
 * Waiting to Started, and then to Bought or, by a reset, back to Waiting.
 */
#include "store/offers/SpecialOfferInApp.h"

#include "backend/time/ClockStamps.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"

DESCRIBE(SpecialOfferInAppBase) {
    type.Base<InApp>()
        .Field("percentOff", &SpecialOfferInAppBase::percentOff)
        .Field("showNoAds", &SpecialOfferInAppBase::showNoAds)
        .Field("startRank", &SpecialOfferInAppBase::_startRank)
        .Field("stateKey", &SpecialOfferInAppBase::_stateKey);
}

DESCRIBE(SpecialOfferInApp) {
    type.Base<SpecialOfferInAppBase>()
        .Field("startTimeKey", &SpecialOfferInApp::_startTimeKey)
        .Field("durationHours", &SpecialOfferInApp::_durationHours)
        .Field("pauseHours", &SpecialOfferInApp::_pauseHours);
}

DESCRIBE(EventOfferInApp) { type.Base<SpecialOfferInAppBase>().Field("lastRank", &EventOfferInApp::_lastRank); }

SpecialOfferInAppBase::OfferState SpecialOfferInAppBase::State() const {
    // The save holds the enum's numbers, so renumbering OfferState would change what existing
    // saves mean.
    return static_cast<OfferState>(Systems::Get<SaveSystem>()->GetInt(_stateKey));
}

void SpecialOfferInAppBase::SetState(OfferState state) {
    Systems::Get<SaveSystem>()->SaveInt(_stateKey, PrefsTypeEnum::Store, static_cast<int>(state));
}

bool SpecialOfferInAppBase::OfferAlreadyBought() const { return State() == OfferState::Bought; }

void SpecialOfferInAppBase::SetOfferAlreadyBought(bool bought) {
    SetState(bought ? OfferState::Bought : OfferState::Waiting);
}

void SpecialOfferInAppBase::RestorePurchase(const std::string&) { SetOfferAlreadyBought(true); }

void SpecialOfferInAppBase::Claim(RewardFeeType paidAs) {
    // Marked first, so that whatever runs during the base claim already sees the offer as sold.
    SetOfferAlreadyBought(true);
    InApp::Claim(paidAs);
}

std::optional<TimeSpan> SpecialOfferInApp::Age() const {
    // Text that does not parse counts as an offer that never started.
    const std::optional<DateTime> start = DateTime::TryParse(Systems::Get<SaveSystem>()->GetString(_startTimeKey));
    if (!start) return std::nullopt;
    return Systems::Get<TimeSystem>()->GetCurrentTime() - *start;
}

bool SpecialOfferInApp::CanStart() const {
    if (OfferAlreadyBought() || AssemblyCompany::GetCurrentRank() < _startRank) return false;
    const std::optional<TimeSpan> age = Age();
    // With 48 hours of running and 72 of pause, an offer started at hour 0 ends at 48 and may
    // start again at 120; in between it neither runs nor can start.
    return !age || age->TotalHours() >= _durationHours + _pauseHours;
}

void SpecialOfferInApp::Start() {
    ClockStamps::SaveText(_startTimeKey, PrefsTypeEnum::Store, Systems::Get<TimeSystem>()->GetCurrentTime());
}

bool SpecialOfferInApp::IsRunning() const { return TimeLeft() > TimeSpan::Zero(); }

std::optional<TimeSpan> SpecialOfferInApp::TimeLeft() const {
    const std::optional<TimeSpan> age = Age();
    // Never empty here: an age of 10 out of 48 hours leaves 38, while an age of 50, or no start at
    // all, leaves zero.
    return age ? std::max(TimeSpan::Zero(), TimeSpan::FromHours(_durationHours) - *age) : TimeSpan::Zero();
}

bool EventOfferInApp::IsInRankRange() const {
    const int rank = AssemblyCompany::GetCurrentRank();
    return rank >= _startRank && rank <= _lastRank;
}

bool EventOfferInApp::CanStart() const { return State() == OfferState::Waiting && IsInRankRange(); }

// Leaving the rank range stops the offer without changing its saved state.
bool EventOfferInApp::IsRunning() const { return State() == OfferState::Started && IsInRankRange(); }
