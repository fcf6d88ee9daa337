// The season's missions: which are on show, how they are restored, replaced and followed.

#include <fmt/format.h>

#include <algorithm>

#include "analytics/SeasonPassDevToDevEvent.h"
#include "backend/time/ClockStamps.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "events/SerializableDateTime.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/log/BridgeLog.h"
#include "save/SaveSystem.h"
#include "save/StoredDocument.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

constexpr auto Loading = LogMessageType::FILELOADING;

void Report(Analytics::SeasonPassDevToDevEvent::ActionType action, const Objective& mission) {
    EventsManager::SendEvent(Analytics::SeasonPassDevToDevEvent(action, -1, mission.ObjectiveId));
}

// Brings one mission back to its saved state, in a fixed order: progress data, then completed or
// locked, then disabled, then claimed or unclaimed. A mission saved as completed, but neither
// claimed nor disabled, ends as unclaimed, so its reward still waits. Damaged progress data is
// logged and dropped while the flags still apply, so one bad record does not stop the others from
// loading.
void Restore(Objective& mission, const ObjectiveSaveData& saved) {
    try {
        if (!saved.ObjectiveAdditionalData.empty()) mission.DeserializeAdditionalData(saved.ObjectiveAdditionalData);
    } catch (const DataError&) {
        BridgeLog::LogError("Error deserializing objective progress. If you changed remote config then ignore",
                            Loading);
    }
    BridgeLog::Log(fmt::format("Saved objective {} completed {} claimed {} disabled {}", mission.ObjectiveId,
                               saved.Completed, saved.Claimed, saved.Disabled),
                   Loading);
    if (saved.Completed)
        mission.SetCompletedAndForceNotify(true, false);
    else
        mission.SetLocked();
    if (saved.Disabled) mission.SetDisabled();
    if (saved.Claimed)
        mission.SetClaimed();
    else if (saved.Completed && !saved.Disabled)
        mission.SetUnclaimed();
}

bool BySlot(const ObjectivePtr& first, const ObjectivePtr& second) { return first->SlotID < second->SlotID; }

}  // namespace

// False when the event company system is absent. Event missions are restored or drawn only while
// this holds.
bool SeasonPassSystem::EventRuns() {
    const Ref<TimedEventCompanySystem> events = Systems::Find<TimedEventCompanySystem>();
    return events && events->HasAnyEventCompanies() && events->IsActive();
}

bool SeasonPassSystem::IsEventObjective(const Objective& mission) {
    return SeasonPassSlotObjectives::ObjectivesSlot::IsEventObjective(mission);
}

void SeasonPassSystem::FollowMissions() {
    Disposables +=
        EventsManager::AddListener<ObjectiveRewardClaimedGameEvent>(this, &SeasonPassSystem::OnMissionClaimed);
    Disposables +=
        EventsManager::AddListener<Objective::CompleteGameEvent>(this, &SeasonPassSystem::OnMissionCompleted);
}

void SeasonPassSystem::UnloadShownMissions() {
    for (const ObjectivePtr& mission : _currentObjectives) mission->Unload();
}

// Rebuilds the mission list, the pools and the shown list for a season. A resumed season needs
// Load to have filled _loadedMissions first. With null it unloads the shown missions; with a
// season it only empties the list, so the caller must have unloaded them, as AssignInstance does.
void SeasonPassSystem::SetObjectivesForInstance(const SeasonPassInstance* instance) {
    _allCurrentInstanceObjectives.clear();
    if (!instance) {
        UnloadShownMissions();
        _currentObjectives.Clear();
        return;
    }
    _currentObjectives.Clear();

    std::vector<ObjectivePtr> missions;
    for (const ObjectiveData& definition : instance->Objectives()) {
        // A definition whose kind the game no longer knows is logged by CreateObjective, and left out.
        ObjectivePtr mission = definition.CreateObjective();
        if (!mission) continue;
        if (const auto saved = _loadedMissions.find(mission->ObjectiveId); saved != _loadedMissions.end()) {
            Restore(*mission, saved->second);
            // A claimed mission, or an event mission with no event running, is not put back even
            // if it was on show. Its slot is then short, and FillCurrentObjectives below draws a
            // replacement.
            const bool shows =
                saved->second.InProgress && !saved->second.Claimed && (!IsEventObjective(*mission) || EventRuns());
            if (shows) _currentObjectives.Add(mission);
        } else {
            BridgeLog::Log("Not saved objective " + mission->ObjectiveId, Loading);
            mission->SetLocked();
        }
        missions.push_back(std::move(mission));
    }
    _allCurrentInstanceObjectives = missions;
    // ClearAll empties the pools only. The lists of done missions, which Load has already filled,
    // stay and keep those missions from being drawn.
    _slotObjectives.ClearAll();
    _slotObjectives.AssignObjectives(missions);
    _slotObjectives.RandomizeObjectivesOrder();
    FillCurrentObjectives(-1);
    CheckCurrentObjectives();
}

// Tops up the slots: one mission in each regular slot, two in the premium one. indexToFill is the
// list position for a new mission, and a negative one appends. A slot whose pool offers nothing
// stays short until a later call.
void SeasonPassSystem::FillCurrentObjectives(int indexToFill) {
    if (!CurrentInstance()) return;
    const auto shownIn = [&](int slot) {
        return static_cast<int>(std::ranges::count(_currentObjectives, slot, &Objective::SlotID));
    };
    for (int slot = 0; slot < SeasonPassSlotObjectives::PremiumSlot; ++slot) {
        if (shownIn(slot) == 0) GetNextObjective(slot, indexToFill);
    }
    // The premium slot shows two.
    for (int missing = 2 - shownIn(SeasonPassSlotObjectives::PremiumSlot); missing > 0; --missing)
        GetNextObjective(SeasonPassSlotObjectives::PremiumSlot, indexToFill);

    // Restored missions come in definition order and new ones at the given index, so the slots can
    // be out of order. The sort is stable, so the premium missions keep their places: with slots
    // 0, 1, 2, 3, 3, a refill at index 3 stays left of the other premium mission.
    if (std::ranges::is_sorted(_currentObjectives, BySlot)) return;
    std::vector<ObjectivePtr> sorted = _currentObjectives.Items();
    std::ranges::stable_sort(sorted, BySlot);
    _currentObjectives.Assign(std::move(sorted));
}

void SeasonPassSystem::GetNextObjective(int slotId, int indexToFill) {
    BridgeLog::Log("Get next objective for slot " + std::to_string(slotId), Loading);
    const ObjectivePtr next = _slotObjectives.GetNextObjective(slotId, _currentObjectives.Items(), EventRuns());
    if (!next) return;

    // A mission that comes round again starts afresh.
    ObjectivePtr fresh;
    for (const ObjectiveData& definition : CurrentInstance()->Objectives()) {
        const ObjectivePtr& own = definition.GetObjective();
        if (own && own->ObjectiveId == next->ObjectiveId && own->SlotID == next->SlotID) {
            fresh = definition.CreateObjective();
            break;
        }
    }
    if (!fresh) fresh = next;
    const auto same = std::ranges::find(_allCurrentInstanceObjectives, fresh->ObjectiveId,
                                        [](const ObjectivePtr& mission) { return mission->ObjectiveId; });
    // MissionStates saves from this list and checks each entry against the shown ones, so it has
    // to hold the new object and not the one it replaces.
    if (same != _allCurrentInstanceObjectives.end()) *same = fresh;
    // Whatever the last load held of it belongs to an earlier round.
    _loadedMissions.erase(fresh->ObjectiveId);

    const int count = _currentObjectives.Count();
    _currentObjectives.Insert(indexToFill < 0 || indexToFill > count ? count : indexToFill, fresh);
    Report(Analytics::SeasonPassDevToDevEvent::ActionType::MissionStart, *fresh);
}

// Runs on each Update as well as after a season is set, so Initialize is called repeatedly on the
// same mission and has to bear that. Nothing is checked before the rank is met and an assembly
// company is there.
void SeasonPassSystem::CheckCurrentObjectives() {
    if (!CurrentInstance() || CurrentInstance()->IsFinished() || !IsRankRequirementMet()) return;
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    if (!sites || !sites->CurrentAssemblyCompany()) return;
    // Last to first: a mission that claims itself leaves the list, and its slot is filled, under the walk.
    for (int index = _currentObjectives.Count() - 1; index >= 0; --index) {
        if (index >= _currentObjectives.Count()) continue;
        // A copy of the pointer, which keeps the mission alive if it leaves the list during the
        // check.
        const ObjectivePtr mission = _currentObjectives[index];
        mission->Initialize();
        mission->CheckForCompletion();
    }
}

bool SeasonPassSystem::IsLocked(const Objective& mission) const {
    return mission.SlotID == SeasonPassSlotObjectives::PremiumSlot && !_isPremiumSeasonPassActive.Value();
}

int SeasonPassSystem::CountClaimableObjectives() const {
    return static_cast<int>(std::ranges::count_if(_currentObjectives, [&](const ObjectivePtr& mission) {
        return mission->GetRewardState() == RewardState::ToBeClaimed && !IsLocked(*mission);
    }));
}

// The caller has already taken the mission out of the shown list. Marking it done must come before
// the refill, or the same mission would be open to be drawn again at once.
void SeasonPassSystem::Retire(const ObjectivePtr& mission, int index) {
    mission->Unload();
    _slotObjectives.CompleteObjective(*mission);
    FillCurrentObjectives(index);
}

void SeasonPassSystem::OnMissionCompleted(const Objective::CompleteGameEvent& event) {
    if (!_currentObjectives.Contains(event.Objective)) return;
    OpenToastCommand::ForCompleted(event.Objective).Execute();
}

void SeasonPassSystem::OnMissionClaimed(const ObjectiveRewardClaimedGameEvent& event) {
    const int index = _currentObjectives.IndexOf(event.Objective);
    if (index < 0) return;
    _currentObjectives.RemoveAt(index);
    Report(Analytics::SeasonPassDevToDevEvent::ActionType::MissionEnd, *event.Objective);
    Retire(event.Objective, index);
}

// The pointer is taken by value because a caller may pass an element of _currentObjectives itself,
// and RemoveAt would invalidate a reference to it. A mission that is not on show is ignored.
void SeasonPassSystem::RefillObjective(ObjectivePtr mission) {
    const int index = _currentObjectives.IndexOf(mission);
    if (index < 0) return;
    // Out of the list first, so that its completion raises no toast.
    _currentObjectives.RemoveAt(index);
    mission->Skip();
    Report(Analytics::SeasonPassDevToDevEvent::ActionType::MissionSkip, *mission);
    Retire(mission, index);
}

// Returns false and changes nothing without the pass, for a mission not on show, or when the
// stored date is today. Dates are compared, not elapsed hours: a refill at 23:50 allows the next
// at 00:10.
bool SeasonPassSystem::TryRefillWithPremiumPass(const ObjectivePtr& mission) {
    if (!_isPremiumSeasonPassActive.Value() || !_currentObjectives.Contains(mission)) return false;
    // One a day, by the game's clock.
    const auto last = StoredDocument::Load<SerializableDateTime>(PrefsKeysEnum::SeasonPassPremiumPassObjectiveRefill);
    const DateTime now = Now();
    if (last && last->AsDateTime().Date() == now.Date()) return false;
    RefillObjective(mission);
    ClockStamps::Save(PrefsKeysEnum::SeasonPassPremiumPassObjectiveRefill, PrefsTypeEnum::SeasonPass, now);
    return true;
}

// Acts once for each new event id, which is stored so that hearing the same run again changes
// nothing. Event missions still on show from before are skipped and replaced.
void SeasonPassSystem::EventCompanyChangedHandler(int eventId) {
    if (eventId == LastAvailableEventCompanyId()) return;
    SetLastAvailableEventCompanyId(eventId);
    // A copy, since RefillObjective removes from and inserts into the live list.
    const std::vector<ObjectivePtr> shown = _currentObjectives.Items();
    for (const ObjectivePtr& mission : shown) {
        if (IsEventObjective(*mission)) RefillObjective(mission);
    }
}

// Claimed missions are left out; the slots' lists of done missions remember them instead. Entries
// are keyed by id, and if two missions share one the first is kept.
SeasonPassSystem::SavedMissions SeasonPassSystem::MissionStates() const {
    SavedMissions states;
    for (const ObjectivePtr& mission : _allCurrentInstanceObjectives) {
        if (mission->GetRewardState() == RewardState::AlreadyClaimed) continue;
        ObjectiveSaveData state = ObjectiveSaveData::Of(*mission);
        state.InProgress = _currentObjectives.Contains(mission);
        // A restored mission that has not been followed yet still has its progress only in the last load.
        if (const auto loaded = _loadedMissions.find(mission->ObjectiveId);
            state.ObjectiveAdditionalData.empty() && loaded != _loadedMissions.end())
            state.ObjectiveAdditionalData = loaded->second.ObjectiveAdditionalData;
        states.emplace(mission->ObjectiveId, std::move(state));
    }
    return states;
}
