/*
 * Feeds the rank window from a snapshot of the company and from live mission counts, and answers
 * its taps. The rank, reward and event flag stay as RankPopupData::Of took them, while changes in
 * the objectives redraw the view through Refresh. A tap to rank up changes no rank here: it opens
 * the confirm window with the reward and the event flag.
 */
#include "windows/rank/RankWindowMediator.h"

#include "economy/company/AssemblyCompany.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/rank/RankConfirmWindowMediator.h"

RankPopupData RankPopupData::Of(const AssemblyCompany& company) {
    RankPopupData data;
    if (const auto avatars = Systems::TryGet<IAvatarCustomizationSystem>())
        data.AvatarViewDescription = avatars->GetAvatarViewDescription();
    data.Objectives = Systems::Get<ObjectiveSystem>();
    data.PrestigeLevel = company.PrestigeLevel();
    // The reward is looked up by the level's index, while the window shows the level itself; the
    // two come from separate calls and must not be swapped.
    data.RankupRewardData = company.GetPrestigeRankUpReward(company.PrestigeLevelIndex());
    data.IsEvent = company.IsEvent();
    return data;
}

void RankWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->RankUpClick.Subscribe([this] { AskToRankUp(); });
    _disposables += _typedView->CustomizeClick.Subscribe([this] {
        EventsManager::SendEvent(CustomizeAvatarClickGameEvent{_data->AvatarViewDescription, _data->PrestigeLevel});
    });
    // What it shows belongs to the rank that was left.
    _disposables += EventsManager::AddListener<PrestigeIncreasedGameEvent>([this] { CloseWindow(); });
}

void RankWindowMediator::SetMediatorData() {
    ObjectiveSystem& objectives = *_data->Objectives;
    // Refresh is called from these two subscriptions alone, so the first drawing depends on them
    // too.
    _disposables += objectives.CurrentPrestigeObjectives.ObserveAnyChange().Subscribe([this] { Refresh(); });
    _disposables += objectives.RankUpMinimumObjectiveCount.Subscribe([this] { Refresh(); });
}

void RankWindowMediator::Refresh() {
    const ObjectiveSystem& objectives = *_data->Objectives;
    // Progress counts claimed objectives, against the minimum that the rank-up asks for.
    _typedView->SetRank(_data->PrestigeLevel, objectives.ClaimedCount(), objectives.RankUpMinimumObjectiveCount.Value(),
                        _data->AvatarViewDescription);
}

void RankWindowMediator::AskToRankUp() {
    RankConfirmMediatorData data;
    data.Rewards = _data->RankupRewardData;
    data.IsEventCompany = _data->IsEvent;
    OpenWindowCommand<IRankConfirmWindow, RankConfirmMediatorData>(std::move(data)).Execute();
}
