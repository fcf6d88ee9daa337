/*
 * Collects what the event's window shows and hands it to the view in two stages. The command puts
 * rewards, texts and rank into the window's data, leaves the two leaderboard reads as functions to
 * be called later, and opens the window. SetMediatorData shows what is at hand and starts both
 * reads without waiting for them. Each read checks the token of _closing before it touches the
 * view, and so relies on AddListeners having renewed that source first.
 */
#include "windows/events/details/EventDetailsWindowMediator.h"

#include <algorithm>

#include "economy/company/AssemblyCompany.h"
#include "events/company/EventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/window/WindowCommands.h"
#include "windows/events/EventNotices.h"

void OpenEventDetailsWindowCommand::Execute(const std::shared_ptr<TimedEventCompanyInstance>& eventInstance) {
    const Ref<TimedEventCompanySystem> events = Systems::Get<TimedEventCompanySystem>();
    const EventCompanySettings& settings = eventInstance->EventSettings();

    const auto data = std::make_shared<EventDetailsWindowData>();
    // Addresses of the settings' elements are kept, not copies, so the containers have to stay in
    // place while the window is open.
    for (const auto& milestone : settings.MilestoneRewards()) data->MilestoneRewards.push_back(&milestone);
    for (const auto& bracket : settings.LeaderboardRewards()) data->LeaderboardRewards.push_back(&bracket);
    data->EventCompanyLevel = events->LastSavedEventPrestige();
    // The lambdas hold the shared pointer, which keeps the instance alive until the data is gone,
    // however late they are called.
    data->GetLeaderboardBracketsTask = [eventInstance] { return eventInstance->GetLeaderboardBrackets(); };
    data->GetTopPlayersTask = [eventInstance] {
        return eventInstance->GetTopRows(EventDetailsWindow::TopPlayersShown);
    };
    data->TitleKey = eventInstance->CompanyTemplate()->CompanyNameLoca();
    data->ChampionTitleLocalizationKey = settings.ChampionTitleLocalizationKey();
    data->EventSprite = eventInstance->EventImage();
    // A claim takes both an event that is over and a reward that waits. The answer is fixed here,
    // at the opening, and the view gets it in ShowStanding.
    data->IsRewardClaimPossible = eventInstance->IsFinished() && events->GetIsRewardAvailable();
    data->AvatarViewDescription = Systems::Get<IAvatarCustomizationSystem>()->GetAvatarViewDescription();
    OpenWindowCommand<IEventDetailsWindow, EventDetailsWindowData>(
        data, {.forceShow = true, .closeRemoveLast = true, .closeIfDuplicated = true})
        .Execute();
}

void EventDetailsWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    // Each opening takes a new source, as a cancelled one stays cancelled and its token would end
    // the reads at once.
    _closing = CancellationSource();
    _disposables += _closing.CancelOnDispose();
    // Captures nothing of the mediator, so the claim can outlast the window. The window waits for
    // the game event below and not for this task; an event with IsClaimed false leaves it open.
    _disposables += _typedView->ClaimRewardsClick.Subscribe(
        [] { Systems::Get<TimedEventCompanySystem>()->TryToClaimPreviouslyPlayedInstanceRewardsAsync().Forget(); });
    _disposables += EventsManager::AddListener<TimedEventCompanySystem::RewardClaimedGameEvent>(
        [this](const TimedEventCompanySystem::RewardClaimedGameEvent& event) {
            if (event.IsClaimed) CloseWindow();
        });
}

void EventDetailsWindowMediator::SetMediatorData() {
    // Goes before ShowStanding, which marks a bracket among these rewards; likewise the milestones
    // go before the call that highlights them.
    _typedView->SetLeaderboardRewards(_data->LeaderboardRewards);
    _typedView->SetMilestoneRewards(_data->MilestoneRewards);
    _typedView->SetCurrentMilestoneReward(_data->EventCompanyLevel);
    _typedView->SetLeaderboardInfoPanelActive(_data->EventCompanyLevel > 1);
    // Hidden until ShowStanding has its answer, and for good if that ends early.
    _typedView->SetRewardClaimPossible(false);
    _typedView->SetTitle(_data->TitleKey);
    _typedView->SetChampionTitle(_data->ChampionTitleLocalizationKey);
    _typedView->SetEventSprite(_data->EventSprite);
    _typedView->SetRank(_data->EventCompanyLevel, _data->AvatarViewDescription);
    ShowStanding(_closing).Forget();
    if (_data->GetTopPlayersTask) ShowTopPlayers(_closing).Forget();
}

Task<> EventDetailsWindowMediator::ShowStanding(CancellationToken closed) {
    // A cancelled read comes back as an empty optional and not as an exception, so the token has
    // to tell a closed window from a read without a result.
    const std::optional<int> bracket = co_await _data->GetLeaderboardBracketsTask().SuppressCancellation();
    if (closed.IsCancellationRequested())
        co_return BridgeLog::LogWarning("LeaderBoard call canceled", LogMessageType::NETWORK);

    // A player is on the board from their first rank-up. Before it there is no standing to show, and its absence is
    // no fault of the clock or the network to warn about.
    const bool isOnBoard = _data && _data->EventCompanyLevel > 1;
    // At level 3, a missing bracket or -1 brings the notice, and the claim button stays hidden. At
    // level 1 the answer is ignored: the view gets -1, and the claim is offered if it is possible.
    if (!_data || (isOnBoard && (!bracket || *bracket < 0))) co_return EventNotices::ShowNoStanding();
    _typedView->SetCurrentLeaderboardReward(isOnBoard ? *bracket : -1);
    _typedView->SetRewardClaimPossible(_data->IsRewardClaimPossible);
}

// A board that cannot be read (offline, or the service away or slow) says so in place of its players.
Task<> EventDetailsWindowMediator::ShowTopPlayers(CancellationToken closed) {
    // Stays empty when the read is cancelled or throws, which the view shows as a board that can't
    // be read.
    std::optional<std::vector<LeaderboardRow>> rows;
    try {
        rows = co_await _data->GetTopPlayersTask().SuppressCancellation();
    } catch (const std::exception& error) {
        BridgeLog::LogWarning(std::string("The event's board could not be read: ") + error.what(),
                              LogMessageType::NETWORK);
    }
    // Stands after the catch, so a read that failed while the window closed stops here too.
    if (closed.IsCancellationRequested()) co_return;
    // As the standing, the board takes the player's score from their first rank-up.
    const bool joinsLater = rows && _data->EventCompanyLevel < 2 && !std::ranges::any_of(*rows, &LeaderboardRow::own);
    _typedView->SetTopPlayers(rows, joinsLater);
}
