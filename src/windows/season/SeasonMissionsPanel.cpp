/*
 * Shows the season's missions as rows, split into regular and premium ones, and carries out what
 * the player taps on them. SetObjectives sorts the missions into two pools of rows, and each row
 * is filled through UpdateObjective, which passes callbacks into
 * SeasonPassObjectiveElement::SetObjective. Taps come back through those callbacks and lead to a
 * mission's target, a refill, a claim or the season pass. The state of the pass is read from
 * SeasonPassSystem whenever it is needed, not stored here. Rows are built only while the panel is
 * active, so SetObjectives has to be called again once it is shown.
 */
#include "windows/season/SeasonMissionsPanel.h"

#include "economy/inventory/AwardEvent.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "events/TimedEventInstance.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/messages/GoTo.h"
#include "ui/window/WindowCommands.h"
#include "windows/objectives/ObjectiveDetailsWindowMediator.h"
#include "windows/season/ShowIfSet.h"

namespace {

SeasonPassSystem& Season() { return *Systems::Get<SeasonPassSystem>(); }

bool IsPremiumSlot(const Objective& mission) { return mission.SlotID == SeasonPassSlotObjectives::PremiumSlot; }

// Having the interface is not enough: the mission must also report itself as an event mission. For
// a mission without the interface the cast gives null and the answer is false.
bool IsEventMission(const Objective& mission) {
    const auto* event = dynamic_cast<const IEventCompanyObjective*>(&mission);
    return event && event->IsEventCompanyObjective();
}

}  // namespace

DESCRIBE(SeasonPassObjectiveElement) {
    type.Base<Component>()
        .Field("headerBackgroundColorNormalMission", &SeasonPassObjectiveElement::_headerBackgroundColorNormalMission)
        .Field("headerBackgroundColorEventMission", &SeasonPassObjectiveElement::_headerBackgroundColorEventMission)
        .Field("headerBackground", &SeasonPassObjectiveElement::_headerBackground)
        .Field("titleLabel", &SeasonPassObjectiveElement::_titleLabel)
        .Field("descriptionLabel", &SeasonPassObjectiveElement::_descriptionLabel)
        .Field("timerLabelContainer", &SeasonPassObjectiveElement::_timerLabelContainer)
        .Field("timerLabel", &SeasonPassObjectiveElement::_timerLabel)
        .Field("claimButton", &SeasonPassObjectiveElement::_claimButton)
        .Field("goToButton", &SeasonPassObjectiveElement::_goToButton)
        .Field("refillButton", &SeasonPassObjectiveElement::_refillButton)
        .Field("barValueText", &SeasonPassObjectiveElement::_barValueText)
        .Field("progressBar", &SeasonPassObjectiveElement::_progressBar)
        .Field("progressBarCompleted", &SeasonPassObjectiveElement::_progressBarCompleted)
        .Field("completed", &SeasonPassObjectiveElement::_completed)
        .Field("inProgress", &SeasonPassObjectiveElement::_inProgress)
        .Field("medalReward", &SeasonPassObjectiveElement::_medalReward)
        .Field("medalQuantity", &SeasonPassObjectiveElement::_medalQuantity)
        .Field("otherReward", &SeasonPassObjectiveElement::_otherReward)
        .Field("otherRewardIcon", &SeasonPassObjectiveElement::_otherRewardIcon)
        .Field("otherRewardQuantity", &SeasonPassObjectiveElement::_otherRewardQuantity)
        .Field("timerLabelFirstColor", &SeasonPassObjectiveElement::_timerLabelFirstColor)
        .Field("timerLabelSecondColor", &SeasonPassObjectiveElement::_timerLabelSecondColor)
        .Field("premiumPassLock", &SeasonPassObjectiveElement::_premiumPassLock);
}

// Rows come from a pool and are bound again and again, so every part that depends on the mission
// is set on each call, whether shown or hidden. Clearing first removes the handlers and the timer
// of the mission the row held before.
void SeasonPassObjectiveElement::SetObjective(const ObjectivePtr& objective, Action focusCallback,
                                              Action refillCallback, Action claimCallback,
                                              std::function<void()> openSeasonPassPanel) {
    _disposables.Clear();
    SetCompleted(objective->IsCompleted());
    const bool event = IsEventMission(*objective);
    if (_headerBackground)
        _headerBackground->SetColor(event ? _headerBackgroundColorEventMission : _headerBackgroundColorNormalMission);

    _titleLabel->SetText(objective->ShortDescriptionLabel());
    _descriptionLabel->SetText(objective->DescriptionLabel());
    _barValueText->SetText(objective->ProgressToDisplay());
    // The bar runs from 0 to 1 and the progress is capped at its end. A progress of 1.4 is set as
    // 1 and brings up the completed bar; 0.6 leaves it hidden. The text above comes from the
    // mission itself and is not capped here.
    _progressBar->SetMaxValue(1);
    _progressBar->SetValue(std::min(objective->Progress(), 1.0f));
    ShowIfSet(_progressBarCompleted, _progressBar->Value() >= _progressBar->MaxValue());

    // Buttons that are not set are skipped. The handler keeps its own copies of the mission and
    // the action, since it runs long after this call and its parameters are gone.
    const auto hook = [&](const Ref<Button>& button, Action action) {
        if (button) _disposables += button->OnClick().Subscribe([objective, action] { action(objective); });
    };
    hook(_goToButton, std::move(focusCallback));
    hook(_claimButton, std::move(claimCallback));
    hook(_refillButton, std::move(refillCallback));

    // Medals and the other reward are independent: a mission can show both, one of them or
    // neither.
    ShowIfSet(_medalReward, objective->Medals != 0);
    _medalQuantity->SetText(std::to_string(objective->Medals));
    SetOtherReward(objective->GetReward());

    ShowIfSet(_timerLabelContainer, event);
    // Only event missions have a countdown, and they never offer a refill, whatever CanFill says.
    // For the others, CanFill is read now, so a later change shows up at the next binding.
    if (event) {
        _disposables += Observables::Interval(1).Subscribe([this] { RefreshTimer(); });
        // Writes the label before it is shown, so that a reused row does not display the time of
        // its previous mission until the first tick.
        RefreshTimer();
        ShowIfSet(_refillButton, false);
        ShowIfSet(_timerLabel, true);
    } else {
        ShowIfSet(_refillButton, Season().CanFill());
        ShowIfSet(_timerLabel, false);
    }

    if (_premiumPassLock) {
        _disposables += _premiumPassLock->OnClick().Subscribe([open = std::move(openSeasonPassPanel)] {
            if (open) open();
        });
        // Worked out once per binding. When the pass becomes active, the lock goes away only after
        // the row is bound again.
        ShowIfSet(_premiumPassLock, IsPremiumSlot(*objective) && !Season().IsPremiumSeasonPassActive().Value());
    }
}

// Without the event system the remaining time counts as zero. The two colours are stored without
// the leading "#", which is added here.
void SeasonPassObjectiveElement::RefreshTimer() {
    const Ref<TimedEventCompanySystem> events = Systems::Find<TimedEventCompanySystem>();
    const TimeSpan left = events ? events->RemainingTimeToEnd() : TimeSpan();
    // The coloured time is built first and then inserted into the translated sentence, so a
    // translation can put it anywhere and it keeps its own colour.
    const std::string time =
        "<color=#" + _timerLabelSecondColor + ">" + TimedEventInstance::FormatTime(left) + "</color>";
    _timerLabel->SetRawText("<color=#" + _timerLabelFirstColor + ">" + Localize::Text("ends_in", {{"TIME", time}}));
}

void SeasonPassObjectiveElement::SetCompleted(bool isCompleted) {
    ShowIfSet(_inProgress, !isCompleted);
    ShowIfSet(_completed, isCompleted);
}

// Without a reward the whole block is hidden and its icon and quantity keep their old values,
// which nobody sees.
void SeasonPassObjectiveElement::SetOtherReward(const std::shared_ptr<Reward>& reward) {
    ShowIfSet(_otherReward, reward != nullptr);
    if (!reward) return;
    _otherRewardIcon->SetSprite(reward->Icon());
    _otherRewardQuantity->SetText(reward->Quantity());
    // A reward with content, such as a chest, shows its icon without a number.
    ShowIfSet(_otherRewardQuantity, !dynamic_cast<const IRewardWithContent*>(reward.get()));
}

DESCRIBE(LurvanSeasonPassObjectiveElement) {
    type.Base<SeasonPassObjectiveElement>()
        .Field("chestRewardContainer", &LurvanSeasonPassObjectiveElement::_chestRewardContainer)
        .Field("chestRewardIcon", &LurvanSeasonPassObjectiveElement::_chestRewardIcon);
}

// Differs from the base element's version in that a reward with content has its own container and
// icon instead of sharing the common icon.
void LurvanSeasonPassObjectiveElement::SetOtherReward(const std::shared_ptr<Reward>& reward) {
    ShowIfSet(_otherReward, reward != nullptr);
    if (!reward) return;
    const bool chest = dynamic_cast<const IRewardWithContent*>(reward.get()) != nullptr;
    if (chest) {
        _chestRewardIcon->SetSprite(reward->Icon());
    } else {
        _otherRewardIcon->SetSprite(reward->Icon());
        _otherRewardQuantity->SetText(reward->Quantity());
    }
    // Both sides are switched every time, because a reused row may have shown the other kind of
    // reward before.
    ShowIfSet(_chestRewardContainer, chest);
    ShowIfSet(_otherRewardIcon, !chest);
    ShowIfSet(_otherRewardQuantity, !chest);
}

DESCRIBE(SeasonMissionsPanel) {
    type.Base<Component>()
        .Field("seasonPassButton", &SeasonMissionsPanel::_seasonPassButton)
        .Field("seasonPassPanel", &SeasonMissionsPanel::_seasonPassPanel)
        .Field("objectivesParent", &SeasonMissionsPanel::_objectivesParent)
        .Field("objectivePrefab", &SeasonMissionsPanel::_objectivePrefab)
        .Field("premiumObjectivesParent", &SeasonMissionsPanel::_premiumObjectivesParent)
        .Field("premiumObjectivePrefab", &SeasonMissionsPanel::_premiumObjectivePrefab)
        .Field("seasonPassButtonPivot", &SeasonMissionsPanel::_seasonPassButtonPivot)
        .Field("seasonPassButtonTarget", &SeasonMissionsPanel::_seasonPassButtonTarget)
        .Field("badge", &SeasonMissionsPanel::_badge)
        .Field("badgeLabel", &SeasonMissionsPanel::_badgeLabel);
}

// Keeps the badge current from the first moment: one direct refresh, then a new count on each of
// the three signals below.
void SeasonMissionsPanel::AddListeners() {
    if (_seasonPassButton) _disposables += _seasonPassButton->OnClick().Subscribe([this] { OpenSeasonPass(); });
    const auto refreshBadge = [this] { SetBadge(CountObjectives(Season().CurrentObjectives())); };
    refreshBadge();
    _disposables += Season().CurrentObjectives().ObserveAnyChange().Subscribe(refreshBadge);
    // Completing a mission need not add or remove anything in the collection, so completion is
    // listened for separately.
    _disposables += EventsManager::AddListener<Objective::CompleteGameEvent>(refreshBadge);
    // The count also depends on whether the premium pass is active, which neither subscription
    // above watches. The regular recount picks that up.
    _disposables += Observables::Interval(1).Subscribe(refreshBadge);
}

// Both groups keep the order that the missions have in the collection.
void SeasonMissionsPanel::SetObjectives(const ReactiveCollection<ObjectivePtr>& objectives) {
    std::vector<ObjectivePtr> regular, premium;
    for (const ObjectivePtr& mission : objectives.Items())
        (IsPremiumSlot(*mission) ? premium : regular).push_back(mission);
    // A hidden panel gives all its rows back and builds none.
    if (!Node().ActiveInHierarchy()) {
        _objectives.ReturnAllUnitsToPool();
        _premiumObjectives.ReturnAllUnitsToPool();
        return;
    }
    const auto update = [this](const ObjectivePtr& mission, SeasonPassObjectiveElement& view) {
        UpdateObjective(mission, view);
    };
    _objectives.SetModeElements(regular, _objectivePrefab, _objectivesParent, update);
    _premiumObjectives.SetModeElements(premium, _premiumObjectivePrefab, _premiumObjectivesParent, update);
    // Sorting waits until both pools hold rows for the current missions, then puts the rows in the
    // order of the lists.
    _objectives.SortElementsByData(regular);
    _premiumObjectives.SortElementsByData(premium);
}

// Once the pass is active there is nothing left to open it for, so the button stays visible but no
// longer reacts.
void SeasonMissionsPanel::SetPremiumPassActive(bool active) {
    if (_seasonPassButton) _seasonPassButton->SetInteractable(!active);
}

// The panel is shown only while the pass is not active, hence the negation.
void SeasonMissionsPanel::SetSeasonPassPanel(bool isSeasonPassActive) {
    ShowIfSet(_seasonPassPanel, !isSeasonPassActive);
}

// At zero the badge is hidden, though the label is still written, so it never holds an outdated
// number.
void SeasonMissionsPanel::SetBadge(int value) {
    ShowIfSet(_badge, value > 0);
    if (_badgeLabel) _badgeLabel->SetText(std::to_string(value));
}

// Counts what can be claimed now: completed missions, with those in the premium slot included only
// while the pass is active. With three completed missions, one of them premium, the result is 2
// without the pass and 3 with it.
int SeasonMissionsPanel::CountObjectives(const ReactiveCollection<ObjectivePtr>& objectivesList) {
    const bool premium = Season().IsPremiumSeasonPassActive().Value();
    return static_cast<int>(std::ranges::count_if(objectivesList.Items(), [premium](const ObjectivePtr& mission) {
        return mission->IsCompleted() && (premium || !IsPremiumSlot(*mission));
    }));
}

void SeasonMissionsPanel::Update() {
    // The premium button follows a point of the scrolling content.
    if (!_seasonPassButtonPivot || !_seasonPassButtonTarget) return;
    const Vector3 target = _seasonPassButtonTarget->Node().Position();
    // Compared first, so that a frame in which nothing scrolled writes no position.
    if (_seasonPassButtonPivot->Node().Position() != target) _seasonPassButtonPivot->Node().SetPosition(target);
}

// Gives the row its four ways back into the panel. The focus action needs nothing from the panel
// and is passed as a plain function; the others use the panel through this.
void SeasonMissionsPanel::UpdateObjective(const ObjectivePtr& data, SeasonPassObjectiveElement& objectiveView) {
    objectiveView.SetObjective(
        data, &SeasonMissionsPanel::FocusOnObjective, [this](const ObjectivePtr& mission) { RefillObjective(mission); },
        [this](const ObjectivePtr& mission) {
            // The lock over a premium mission is the way to the pass; a claim must not slip past it.
            if (Season().IsLocked(*mission)) return OpenSeasonPass();
            ClaimObjective(mission);
        },
        [this] { OpenSeasonPass(); });
}

// The mission creates its own target, and this method owns it until Execute returns. A mission
// without one only leaves a warning in the log, and the tap does nothing else.
void SeasonMissionsPanel::FocusOnObjective(const ObjectivePtr& objective) {
    const std::unique_ptr<IGoTo> goTo = objective->GoTo();
    if (!goTo) {
        return BridgeLog::LogWarning(Strings::Format("Missing objectivev Goto in objectie: {0} of type: {1}",
                                                     objective->ObjectiveId, Enum::Name(objective->ObjectiveType())),
                                     LogMessageType::UI_SYSTEM);
    }
    goTo->Execute();
}

// Expects the lock to have been checked already, as the claim callback in UpdateObjective does;
// only completion is tested here.
void SeasonMissionsPanel::ClaimObjective(const ObjectivePtr& objective) {
    // In developer mode an unfinished mission is completed on the spot, so the details window
    // below is never reached and the claim goes through.
    if (CommonCheatsScript::DeveloperMode()) objective->SetCompleted(true);
    // A tap on an unfinished mission claims nothing. It opens the details window, without the skip
    // button, and leaves the mission in the list.
    if (!objective->IsCompleted()) {
        ObjectiveDetailsWindowData data;
        data.ShowSkipObjectiveButton = false;
        data.Objective = objective;
        data.Reward = objective->GetReward();
        OpenWindowCommand<IObjectiveDetailsWindow, ObjectiveDetailsWindowData>(
            std::move(data), {.forceShow = true, .closeRemoveLast = true, .closeIfDuplicated = true})
            .Execute();
        return;
    }
    // Fetched before the mission is removed and held by this pointer, so it is still there for the
    // event afterwards.
    const std::shared_ptr<Reward> reward = objective->GetReward();
    objective->RemoveFromCurrentWithRewardClaim(objective->ClaimVisualData(false), true);
    // Announced only after the claim. A mission that gives medals but no other reward is removed
    // all the same and sends no AwardEvent from here.
    if (reward) EventsManager::SendEvent(AwardEvent(*reward, AwardSource::SeasonPassMission, AwardPayType::Free));
}
