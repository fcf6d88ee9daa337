/*
 * Keeps a pool of missions and a list of done mission ids for each slot, and draws the next
 * mission from them. AssignObjectives sorts missions into pools by SlotID, and after a shuffle
 * GetNextObjective draws one at a time, passing over those done or on show. CompleteObjective
 * moves the draw forward: without it a mission that left the screen could come straight back. Only
 * the done ids are saved and loaded; the pools have to be assigned again for each season.
 */
#include "events/season/SeasonPassSlotObjectives.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/objectives/kinds/ReachEventCompanyLevelObjective.h"
#include "save/SavedJson.h"

namespace {

using Missions = SeasonPassSlotObjectives::Missions;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Compared by id and not by pointer, because SeasonPassSystem may show a newly created object for
// a mission whose pool still holds an earlier one.
bool IsShown(const Objective& mission, const Missions& shown) {
    return std::ranges::any_of(shown, [&](const ObjectivePtr& one) { return one->ObjectiveId == mission.ObjectiveId; });
}

}  // namespace

DESCRIBE(SlotObjectivesSaveData) {
    type.Field("slot1Data", &SlotObjectivesSaveData::slot1Data)
        .Field("slot2Data", &SlotObjectivesSaveData::slot2Data)
        .Field("slot3Data", &SlotObjectivesSaveData::slot3Data)
        .Field("premiumSlotsData", &SlotObjectivesSaveData::premiumSlotsData);
}

// Implementing the interface is not enough: the mission itself must also say that it is for an
// event company.
bool SeasonPassSlotObjectives::ObjectivesSlot::IsEventObjective(const Objective& mission) {
    const auto* event = dynamic_cast<const IEventCompanyObjective*>(&mission);
    return event && event->IsEventCompanyObjective();
}

void SeasonPassSlotObjectives::ObjectivesSlot::AssignObjectives(const Missions& missions) {
    _allMissions.insert(_allMissions.end(), missions.begin(), missions.end());
}

void SeasonPassSlotObjectives::ObjectivesSlot::RandomizeObjectivesOrder() { Random::Shuffle(_allMissions); }

bool SeasonPassSlotObjectives::ObjectivesSlot::IsDone(const Objective& mission) const {
    return Contains(_completedMissions, mission.ObjectiveId);
}

bool SeasonPassSlotObjectives::ObjectivesSlot::IsOpen(const Objective& mission, const Missions& shown) const {
    return !IsDone(mission) && !IsShown(mission, shown);
}

ObjectivePtr SeasonPassSlotObjectives::ObjectivesSlot::FirstOpenRegularMission(const Missions& shown) const {
    const auto found = std::ranges::find_if(_allMissions, [&](const ObjectivePtr& mission) {
        return IsOpen(*mission, shown) && !IsEventObjective(*mission);
    });
    return found == _allMissions.end() ? nullptr : *found;
}

// Considers just the event missions that ask for a company level. The comparison is strict, so of
// equal levels the first in shuffled order wins: levels 20, 10, 10 give the second mission.
ObjectivePtr SeasonPassSlotObjectives::ObjectivesSlot::TryGetNextEventObjective(const Missions& shown) const {
    const ReachEventCompanyLevelObjective* lowest = nullptr;
    ObjectivePtr next;
    for (const ObjectivePtr& mission : _allMissions) {
        const auto* reach = dynamic_cast<const ReachEventCompanyLevelObjective*>(mission.get());
        if (!reach || !IsEventObjective(*mission) || !IsOpen(*mission, shown)) continue;
        if (!lowest || reach->LevelToReach < lowest->LevelToReach) {
            lowest = reach;
            next = mission;
        }
    }
    return next;
}

ObjectivePtr SeasonPassSlotObjectives::ObjectivesSlot::GetNextObjective(const Missions& shown, bool eventRuns) {
    if (eventRuns) {
        if (ObjectivePtr event = TryGetNextEventObjective(shown)) return event;
    }
    if (ObjectivePtr next = FirstOpenRegularMission(shown)) return next;

    // The pool is used up: it starts over, in a new order.
    ClearCompletedMissions(false);
    for (const ObjectivePtr& mission : _allMissions) mission->ResetObjective();
    RandomizeObjectivesOrder();
    // Shown missions are still passed over after the restart. With regular missions A, B and C, A
    // on show and the others done, this gives B or C; with A alone in the pool it gives null.
    return FirstOpenRegularMission(shown);
}

void SeasonPassSlotObjectives::ObjectivesSlot::ClearCompletedMissions(bool includeEventMissions) {
    if (includeEventMissions) return _completedMissions.clear();
    // Event missions are done for the season, however often the rest of the pool comes round.
    std::vector<std::string> kept;
    for (const ObjectivePtr& mission : _allMissions) {
        const std::string& id = mission->ObjectiveId;
        // A kept id must belong to a mission in the pool, so ids of missions no longer there are
        // dropped. From the done ids E, A, E, where E is an event mission, a single E is left.
        if (IsEventObjective(*mission) && Contains(_completedMissions, id) && !Contains(kept, id)) kept.push_back(id);
    }
    _completedMissions = std::move(kept);
}

SeasonPassSlotObjectives::ObjectivesSlot* SeasonPassSlotObjectives::GetSlot(int slotId) {
    if (slotId < 0 || slotId >= SlotCount) return nullptr;
    return &_slots[static_cast<std::size_t>(slotId)];
}

// Leaves the done ids alone. SetObjectivesForInstance relies on that, since it calls this after
// Load has filled them.
void SeasonPassSlotObjectives::ClearAll() {
    for (ObjectivesSlot& slot : _slots) slot.Clear();
}

// Adds to what the pools hold, so ClearAll must come first when missions are set again, or old
// ones would stay in the draw.
void SeasonPassSlotObjectives::AssignObjectives(const Missions& missions) {
    for (const ObjectivePtr& mission : missions) {
        if (ObjectivesSlot* slot = GetSlot(mission->SlotID)) slot->AssignObjective(mission);
    }
}

void SeasonPassSlotObjectives::RandomizeObjectivesOrder() {
    for (ObjectivesSlot& slot : _slots) slot.RandomizeObjectivesOrder();
}

ObjectivePtr SeasonPassSlotObjectives::GetNextObjective(int slotId, const Missions& currentObjectives, bool eventRuns) {
    ObjectivesSlot* slot = GetSlot(slotId);
    if (!slot) throw std::out_of_range("There is no mission slot " + std::to_string(slotId));
    return slot->GetNextObjective(currentObjectives, eventRuns);
}

void SeasonPassSlotObjectives::CompleteObjective(const Objective& mission) {
    if (ObjectivesSlot* slot = GetSlot(mission.SlotID)) slot->AddToCompleted(mission);
}

void SeasonPassSlotObjectives::ClearAllCompletedMissions(bool includeEventMissions) {
    for (ObjectivesSlot& slot : _slots) slot.ClearCompletedMissions(includeEventMissions);
}

// The saved names count from 1 and the slots from 0, so slot1Data belongs to slot 0. The lists are
// copied, which lets SeasonPassSystem hand them to a worker.
SlotObjectivesSaveData SeasonPassSlotObjectives::SaveData() const {
    return {.slot1Data = _slots[0].GetSaveData(),
            .slot2Data = _slots[1].GetSaveData(),
            .slot3Data = _slots[2].GetSaveData(),
            .premiumSlotsData = _slots[PremiumSlot].GetSaveData()};
}

std::string SeasonPassSlotObjectives::SerializeData() const { return SavedJson::Write(SaveData()); }

void SeasonPassSlotObjectives::DeserializeData(const std::string& text) {
    if (Strings::IsBlank(text)) return ClearAll();
    SlotObjectivesSaveData data;
    // The whole text is read into a local before a list is touched, so a DataError leaves the
    // lists as they were.
    SavedJson::ReadIfAny(text, data);
    _slots[0].LoadCompletedMissions(std::move(data.slot1Data));
    _slots[1].LoadCompletedMissions(std::move(data.slot2Data));
    _slots[2].LoadCompletedMissions(std::move(data.slot3Data));
    _slots[PremiumSlot].LoadCompletedMissions(std::move(data.premiumSlotsData));
}
