/*
 * Presents an event with its prizes and countdown, and switches its buttons between playing and
 * claiming. Data comes in through SetEvent and then SetRewardAvailable; both end in RefreshState,
 * which an interval repeats so that the buttons and the time stay current. The mediator turns
 * clicks into calls on TimedEventCompanySystem, and feeds the window again when an objective's
 * reward is claimed or the event instance changes.
 */
#include "windows/events/EventInfoWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/Objective.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/events/details/EventDetailsWindowMediator.h"

namespace {

TimedEventCompanySystem& Events() { return *Systems::Get<TimedEventCompanySystem>(); }

}  // namespace

DESCRIBE(EventInfoWindow) {
    type.Base<UIWindow>()
        .Field("startButton", &EventInfoWindow::_startButton)
        .Field("closeButton", &EventInfoWindow::_closeButton)
        .Field("claimRewardButton", &EventInfoWindow::_claimRewardButton)
        .Field("detailsButton", &EventInfoWindow::_detailsButton)
        .Field("eventNameLabel", &EventInfoWindow::_eventNameLabel)
        .Field("eventDescLabel", &EventInfoWindow::_eventDescLabel)
        .Field("rankLabel", &EventInfoWindow::_rankLabel)
        .Field("timeLabel", &EventInfoWindow::_timeLabel)
        .Field("eventImage", &EventInfoWindow::_eventImage)
        .Field("rewardsContainer", &EventInfoWindow::_rewardsContainer)
        .Field("eventRewardPrefabName", &EventInfoWindow::_eventRewardPrefabName);
}

void EventInfoWindow::AddListeners() {
    CloseOnClick(_closeButton);
    OnClick(_startButton, [this] { PlayEventClick(); });
    OnClick(_claimRewardButton, [this] { ClaimRewardClick(); });
    OnClick(_detailsButton, [this] { ShowDetailsClick(); });
    // A tick that comes before SetEvent is harmless: RefreshState returns while there is no _info.
    _disposables += Observables::Interval(1).Subscribe([this] { RefreshState(); });
}

void EventInfoWindow::SetEvent(std::shared_ptr<EventInfoData> info) {
    _info = std::move(info);
    _eventNameLabel->SetRawText(_info->NameLocKey);
    // Still goes by the reward flag of the last SetRewardAvailable. The mediator makes that call
    // next, which writes the description again with the new flag.
    RefreshDescription();
    _eventImage->SetSprite(_info->ImageSprite);
    // The required rank itself is enough: with RequiredRank 5, rank 4 shows the unlock text and
    // rank 5 a start text.
    if (_info->EventCompanyUnlocked()) {
        _rankLabel->SetText(_info->FirstEventLaunch ? "event_info_first_start" : "event_info_start");
    } else {
        _rankLabel->SetText("event_info_unlock_rank", {{"RANK", std::to_string(_info->RequiredRank)}});
    }

    // Each prize moves to the front of its siblings as it is bound, so A, B and C bound in that
    // order stand as C, B, A.
    _rewards.SetModeElements(
        _info->Rewards, UIWindowContainer::Current().GetPrefab<EventRewardViewElement>(_eventRewardPrefabName),
        _rewardsContainer, [](const LeaderboardRewardContainer* prize, EventRewardViewElement& view) {
            view.SetEventReward(*prize);
            // The best prize ends up last.
            view.Node().SetSiblingIndex(0);
        });
    RefreshState();
}

void EventInfoWindow::SetRewardAvailable(bool isAvailable) {
    _isRewardAvailable = isAvailable;
    // RefreshDescription reads _info without a check of its own, whereas RefreshState makes one.
    if (_info) RefreshDescription();
    RefreshState();
}

// The flag alone switches the buttons. The description changes only if the event shown has
// finished as well.
bool EventInfoWindow::ShowsPrizesToClaim() const { return _isRewardAvailable && _info->EventInstance->IsFinished(); }

void EventInfoWindow::RefreshDescription() {
    if (!ShowsPrizesToClaim()) return _eventDescLabel->SetText(_info->DescLocKey);
    // The rank reached in the event comes from the system's saved prestige. The ranks in _info are
    // the main company's and the one required to enter.
    _eventDescLabel->SetText("event_info_prizes_waiting",
                             {{"RANK", std::to_string(Events().LastSavedEventPrestige())}});
}

void EventInfoWindow::RefreshState() {
    if (!_info) return;
    // Worked out again at each tick, so the button opens or shuts by itself when the event starts
    // or ends under an open window.
    _startButton->SetInteractable(_info->EventCompanyUnlocked() && _info->EventInstance->IsActive());
    // Playing and claiming exclude each other: start and details are hidden exactly when the claim
    // button shows.
    _startButton->Node().SetActive(!_isRewardAvailable);
    _detailsButton->Node().SetActive(!_isRewardAvailable);
    _claimRewardButton->Node().SetActive(_isRewardAvailable);
    RefreshTime();
}

// Takes the first case that fits, so the order matters. An ended event reads as ended only while
// no current event is running; once one is, the label names that one instead. The countdown to a
// start is left for an event that is neither active nor finished.
void EventInfoWindow::RefreshTime() {
    const TimedEventCompanyInstance& shown = *_info->EventInstance;
    // Need not be the event shown: the mediator takes that from GetInstanceToDisplay.
    const TimedEventCompanyInstance& current = *Events().CurrentInstance();
    const auto showTime = [this](std::string_view key, TimeSpan left) {
        _timeLabel->SetText(key, {{"TIME", TimedEventInstance::FormatTime(left)}});
    };
    if (shown.IsActive()) return showTime("event_info_time_to_end", shown.RemainingTimeToEnd());
    if (current.IsActive()) return _timeLabel->SetText("event_available", {{"NAME", current.EventName()}});
    // Not the next event's start: under this event's name it would read as its own.
    if (shown.IsFinished()) return _timeLabel->SetText("event_info_ended");
    showTime("event_info_time_to_start", current.RemainingTimeToStart());
}

void EventInfoWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->PlayEventClick.Subscribe([] { Events().LaunchEventCompany(); });
    // Nothing waits for the claim here. The window closes when RewardClaimedGameEvent arrives.
    _disposables += _typedView->ClaimRewardClick.Subscribe(
        [] { Events().TryToClaimPreviouslyPlayedInstanceRewardsAsync().Forget(); });
    _disposables += _typedView->ShowDetailsClick.Subscribe(
        [this] { OpenEventDetailsWindowCommand::Execute(_data->EventInstance); });

    // Redraws from the data already held, while a changed instance, further down, fetches new
    // data.
    _disposables += EventsManager::AddListener<ObjectiveRewardClaimedGameEvent>([this] { SetMediatorData(); });
    _disposables +=
        EventsManager::AddListener<TimedEventCompanySystem::RewardClaimedGameEvent>([this] { CloseWindow(); });
    _disposables += EventsManager::AddListener<TimedEventCompanySystem::InstanceChangedGameEvent>(
        [this] { SetData(Events().GetEventInfoData(Events().GetInstanceToDisplay())); });
}

void EventInfoWindowMediator::SetMediatorData() {
    // The view keeps a shared pointer, because its interval goes on reading the data after this
    // call has returned.
    _typedView->SetEvent(_data->Shared<EventInfoData>());
    _typedView->SetRewardAvailable(_data->RewardAvailable);
}
