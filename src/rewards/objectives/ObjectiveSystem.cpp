/*
 * Keeps the current rank's objectives in two lists, the whole rank and the few on show, and moves
 * them from one to the other as rewards are claimed. Setting a rank loads its save, restores the
 * objectives, fills the places on show and starts them. From then on a frame callback checks those
 * on show, a completion opens a toast, and a claim event frees a place and refills it. Starting or
 * checking an objective may complete and claim it on the spot, so these steps can re-enter one
 * another. Saving writes the whole rank plus the rank of the last skip under one key.
 */
#include "rewards/objectives/ObjectiveSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/company/AssemblyCompany.h"
#include "economy/stats/PlayerStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "rewards/CurrentCompany.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "save/StoredDocument.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

using SavedObjectives = std::map<std::string, ObjectiveSaveData>;

constexpr auto Loading = LogMessageType::FILELOADING;

// The event and the main company have separate saves, so playing one does not overwrite the other.
PrefsKeysEnum SaveKey(bool isEvent) { return isEvent ? PrefsKeysEnum::ObjectivesEvent : PrefsKeysEnum::ObjectivesMain; }

bool BelongsToCurrentRank(const Objective& objective) {
    const AssemblyCompany* company = ObjectiveTargets::Company();
    if (!company || !company->GameObjectives()) return false;
    const auto rank = company->GameObjectives()->GetRankObjectives(company->PrestigeLevelIndex());
    return rank && rank->Contains(objective.ObjectiveId);
}

// Progress comes first and may fail when the configured target has changed. The error is caught so
// that the completion and claim flags are still restored.
void Restore(Objective& objective, const ObjectiveSaveData& saved) {
    try {
        if (!saved.ObjectiveAdditionalData.empty()) objective.DeserializeAdditionalData(saved.ObjectiveAdditionalData);
    } catch (const DataError&) {
        BridgeLog::LogError("Error deserializing objective progress. If you changed remote config then ignore",
                            Loading);
    }
    BridgeLog::Log(fmt::format("Saved objective {} completed {} claimed {} disabled {}", objective.ObjectiveId,
                               saved.Completed, saved.Claimed, saved.Disabled),
                   Loading);

    // Set without notice, because SetCompleted would show the toast again and could claim the
    // reward a second time. A claimed record counts as completed even if its Completed flag is
    // false.
    objective.SetCompletedAndForceNotify(saved.Completed || saved.Claimed, false);
    if (saved.Claimed)
        objective.SetClaimed();
    else if (saved.Disabled && !BelongsToCurrentRank(objective))
        objective.SetDisabled();
    else if (saved.Completed)
        objective.SetUnclaimed();
    else
        objective.SetLocked();
}

// Makes new objects from the records instead of using the records' own, so play does not alter the
// rank's definition. Order is kept, and records of an unknown class are left out.
std::vector<ObjectivePtr> CreateObjectives(const ObjectivesRankCollection& rank, const SavedObjectives& saved) {
    std::vector<ObjectivePtr> objectives;
    for (const ObjectiveData& record : rank.RankObjectives.Objectives) {
        ObjectivePtr objective = record.CreateObjective();
        if (!objective) continue;
        if (const auto progress = saved.find(objective->ObjectiveId); progress != saved.end()) {
            Restore(*objective, progress->second);
        } else {
            BridgeLog::Log("Not saved objective " + objective->ObjectiveId, Loading);
            objective->SetLocked();
        }
        objectives.push_back(std::move(objective));
    }
    return objectives;
}

}  // namespace

DESCRIBE(ObjectiveSystem) { type.Base<GameSystem>(); }

void ObjectiveSystem::AwakeSystem() {
    _disposables += EventsManager::AddListener<ObjectiveRewardClaimedGameEvent>(this, &ObjectiveSystem::OnClaimed);
    _disposables += EventsManager::AddListener<Objective::CompleteGameEvent>(this, &ObjectiveSystem::OnCompleted);
    _disposables += Engine::OnFrame(FramePhase::Continue, [this] { CheckShownObjectives(); });
}

// Ends the system's own listeners and frame callback before the objectives stop following the
// game.
void ObjectiveSystem::RemoveSystem() {
    _disposables.Clear();
    for (const ObjectivePtr& objective : AllPrestigeObjectives) objective->Unload();
}

void ObjectiveSystem::SetObjectivesForPrestige(std::shared_ptr<ObjectivesRankCollection> prestigeObjectives) {
    DropObjectives();
    _currentRankCollection = std::move(prestigeObjectives);
    if (!_currentRankCollection) return;

    const AssemblyCompany* company = ObjectiveTargets::Company();
    _isEventRank = company && company->IsEvent();
    SavedObjectives saved = StoredDocument::Load<SavedObjectives>(SaveKey(_isEventRank)).value_or(SavedObjectives());
    // The skip rank shares the map with the objectives, under its own key. With no such entry,
    // indexing adds an empty one and the skip rank becomes empty, which permits a skip.
    _skipRank = saved[LastRewardSkipRankKey].ObjectiveAdditionalData;

    RankUpMinimumObjectiveCount.SetValue(_currentRankCollection->RankUpMinimumCount);
    AllPrestigeObjectives.Assign(CreateObjectives(*_currentRankCollection, saved));
    FillCurrentObjectives();
    CheckShownObjectives();
}

void ObjectiveSystem::DropObjectives() {
    // A window may still hold one, and it must not go on counting there.
    for (const ObjectivePtr& objective : AllPrestigeObjectives) objective->Unload();
    AllPrestigeObjectives.Clear();
    CurrentPrestigeObjectives.Clear();
}

// The group on show stays until its last objective has gone; then comes the first that has any left.
const ObjectivesGroup* ObjectiveSystem::GroupToShow() const {
    // Needs a current rank collection; FillCurrentObjectives checks that before calling.
    const std::vector<ObjectivesGroup>& groups = _currentRankCollection->Groups;
    const auto groupOf = [&](const ObjectivePtr& objective) {
        return std::ranges::find(groups, objective->GroupId, &ObjectivesGroup::GroupId);
    };
    auto first = groups.end();
    if (!CurrentPrestigeObjectives.IsEmpty()) {
        first = groupOf(CurrentPrestigeObjectives[0]);
    } else {
        for (const ObjectivePtr& objective : AllPrestigeObjectives) {
            if (objective->IsSettled()) continue;
            const auto group = groupOf(objective);
            if (group == groups.end())
                BridgeLog::LogError("Couldn't find matching group. Is group ID assigned properly?", Loading);
            // The order of Groups decides, not that of the objectives: with groups A, B and C and
            // open objectives in C and B, B is chosen. An unmatched objective yields the end
            // position, which lies after every group and so changes nothing here.
            first = std::min(first, group);
        }
    }
    return first == groups.end() ? nullptr : &*first;
}

// Does nothing while the group has no free place or no candidate. With a limit of 3, one on show
// and a, b, c waiting, of which b is claimable, b and a are added.
void ObjectiveSystem::FillCurrentObjectives() {
    if (!_currentRankCollection || _currentRankCollection->Groups.empty()) return;
    const ObjectivesGroup* group = GroupToShow();
    if (!group) return;

    std::vector<ObjectivePtr> waiting;
    std::ranges::copy_if(AllPrestigeObjectives, std::back_inserter(waiting), [&](const ObjectivePtr& objective) {
        return objective->GroupId == group->GroupId && !objective->IsSettled() &&
               !CurrentPrestigeObjectives.Contains(objective);
    });
    // Claimable ones move to the front, so a reward already earned does not wait behind unfinished
    // work. Stable, to keep the rank's order within both halves.
    std::ranges::stable_partition(
        waiting, [](const ObjectivePtr& objective) { return objective->GetRewardState() == RewardState::ToBeClaimed; });
    for (const ObjectivePtr& objective : waiting) {
        if (CurrentPrestigeObjectives.Count() >= group->NumberOfSimultaneouslyShownObjectives) break;
        CurrentPrestigeObjectives.Add(objective);
    }
    // Started after being added, because one that completes at once must already be on show for
    // OnCompleted and OnClaimed to recognise it. Those already running return from Initialize
    // straight away.
    ForEachShown([](Objective& objective) { objective.Initialize(); });
}

// Last to first. An action may claim its objective, which changes the list under the walk.
void ObjectiveSystem::ForEachShown(const std::function<void(Objective&)>& action) {
    for (int index = CurrentPrestigeObjectives.Count() - 1; index >= 0; --index) {
        // More than one may have gone at once: if the action at index 2 leaves a single objective,
        // index 1 is passed over and index 0 still gets its turn.
        if (index >= CurrentPrestigeObjectives.Count()) continue;
        const ObjectivePtr objective = CurrentPrestigeObjectives[index];
        action(*objective);
    }
}

void ObjectiveSystem::CheckShownObjectives() {
    ForEachShown([](Objective& objective) { objective.CheckForCompletion(); });
}

void ObjectiveSystem::CompleteAllCurrentObjectives() {
    ForEachShown([](Objective& objective) { objective.SetCompleted(true); });
}

// Completion events also come from objectives that are not on show here; those get no toast. An
// automatic claim follows the event, so the objective is still in the list at this point.
void ObjectiveSystem::OnCompleted(const Objective::CompleteGameEvent& event) {
    if (!CurrentPrestigeObjectives.Contains(event.Objective)) return;
    OpenToastCommand::ForCompleted(event.Objective).Execute();
}

// The place must be free before refilling, or the limit would still count the claimed objective.
// The check at the end lets newcomers complete without waiting for the next frame, which may claim
// them and bring control back here.
void ObjectiveSystem::OnClaimed(const ObjectiveRewardClaimedGameEvent& event) {
    if (CurrentPrestigeObjectives.Contains(event.Objective)) {
        GameSettings::GetSetting<PlayerStats>()->UpdateValue(
            _isEventRank ? CollectedValueType::CollectObjectivesEvent : CollectedValueType::CollectObjectivesMain, 1);
        CurrentPrestigeObjectives.Remove(event.Objective);
    }
    event.Objective->Unload();
    FillCurrentObjectives();
    CheckShownObjectives();
}

// Disabled objectives do not count, so progress towards the next rank-up excludes claims from
// earlier ranks.
int ObjectiveSystem::ClaimedCount() const {
    return static_cast<int>(std::ranges::count_if(AllPrestigeObjectives, &Objective::IsCompletedAndClaimed));
}

float ObjectiveSystem::ClaimedObjectivesPercentage() const {
    if (AllPrestigeObjectives.IsEmpty()) return 0;
    return static_cast<float>(ClaimedCount()) / static_cast<float>(AllPrestigeObjectives.Count());
}

// Claims without the event, so OnClaimed neither counts them in the statistics nor refills the
// list in the middle of closing. The grants come before the second loop, which then turns the
// rewards just paid into Disabled along with the earlier claims.
void ObjectiveSystem::CloseRank() {
    ForEachShown([](Objective& objective) { objective.RemoveFromCurrentWithRewardClaim(std::nullopt, false); });
    for (const ObjectivePtr& objective : AllPrestigeObjectives)
        if (objective->GetRewardState() == RewardState::AlreadyClaimed) objective->SetDisabled();
    CurrentPrestigeObjectives.Clear();
}

// With "4" stored, a skip is refused at rank 4 and allowed at rank 5. Developer mode lifts the
// limit.
bool ObjectiveSystem::CanSkipObjective() const {
    return CommonCheatsScript::DeveloperMode() || _skipRank != std::to_string(CurrentCompany::Get().PrestigeLevel());
}

void ObjectiveSystem::SkipObjective(const ObjectivePtr& objective) {
    // Read first: in an event, the skip may be what ranks the company up.
    const int rank = CurrentCompany::Get().PrestigeLevel();
    objective->Skip();
    Save(_isEventRank, rank).Forget();
}

Task<> ObjectiveSystem::Save(bool isEvent, int newRewardSkipRank) {
    // With nothing loaded there is no progress to write, and writing would replace the stored
    // records with an almost empty map.
    if (AllPrestigeObjectives.IsEmpty()) return Task<>::Completed();
    // The default of -1 is an ordinary save and keeps the last skip rank.
    if (newRewardSkipRank >= 1) _skipRank = std::to_string(newRewardSkipRank);

    SavedObjectives records;
    for (const ObjectivePtr& objective : AllPrestigeObjectives)
        records[objective->ObjectiveId] = ObjectiveSaveData::Of(*objective);
    records[LastRewardSkipRankKey] = {.ObjectiveAdditionalData = _skipRank};
    // Not ours to finish: leaving a company removes this system while its last save is still being written.
    return StoredDocument::Save(SaveKey(isEvent), PrefsTypeEnum::Objectives, std::move(records));
}

// The skip rank in memory is dropped only if it belongs to the save being cleared. The loaded
// objectives keep their state, so a later Save writes it again unless they are replaced first.
void ObjectiveSystem::ClearData(bool isEvent) {
    if (isEvent == _isEventRank) _skipRank.clear();
    // The saves still being written hold what is cleared now.
    StoredDocument::Versions& versions = StoredDocument::Versions::Of(SaveKey(isEvent));
    // Both counters end on the same new number: taken 7 and stored 5 become 8 and 8.
    versions.stored = ++versions.taken;
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    saves->SaveString(SaveKey(isEvent), PrefsTypeEnum::Objectives, "");
    saves->ClearKey(SaveKey(isEvent));
}
