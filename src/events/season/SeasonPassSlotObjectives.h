#pragma once

#include <array>
#include <string>
#include <vector>

#include "rewards/objectives/Objective.h"

// What the save keeps of the slots: the missions that each has been through.
struct SlotObjectivesSaveData {
    REFLECTED_RECORD(SlotObjectivesSaveData);

    std::vector<std::string> slot1Data, slot2Data, slot3Data, premiumSlotsData;
};

// The pools that a season's missions are drawn from: three regular slots and the premium one.
class SeasonPassSlotObjectives {
public:
    using Missions = std::vector<ObjectivePtr>;

    static constexpr int PremiumSlot = 3;
    static constexpr int SlotCount = 4;

    // A pool that is worked through in shuffled order, and starts over when it is used up.
    class ObjectivesSlot {
    public:
        static bool IsEventObjective(const Objective& mission);

        void Clear() { _allMissions.clear(); }
        void AssignObjective(ObjectivePtr mission) { _allMissions.push_back(std::move(mission)); }
        void AssignObjectives(const Missions& missions);
        void RandomizeObjectivesOrder();

        // Never one that is shown already. While an event runs its missions come first, the lowest rank first.
        ObjectivePtr GetNextObjective(const Missions& currentObjectives, bool eventRuns);
        ObjectivePtr TryGetNextEventObjective(const Missions& currentObjectives) const;

        void AddToCompleted(const Objective& mission) { _completedMissions.push_back(mission.ObjectiveId); }
        void ClearCompletedMissions(bool includeEventMissions);
        const std::vector<std::string>& GetSaveData() const { return _completedMissions; }
        void LoadCompletedMissions(std::vector<std::string> ids) { _completedMissions = std::move(ids); }

    private:
        bool IsDone(const Objective& mission) const;
        bool IsOpen(const Objective& mission, const Missions& shown) const;
        ObjectivePtr FirstOpenRegularMission(const Missions& shown) const;

        Missions _allMissions;
        std::vector<std::string> _completedMissions;
    };

    // Null for an id that names no slot.
    ObjectivesSlot* GetSlot(int slotId);

    // The pools. Missions of no slot are left out.
    void ClearAll();
    void AssignObjectives(const Missions& missions);
    void RandomizeObjectivesOrder();
    // Null when the slot has nothing to show. Throws std::out_of_range for an id that names no slot.
    ObjectivePtr GetNextObjective(int slotId, const Missions& currentObjectives, bool eventRuns);

    // What has been done. Reading a damaged text throws DataError.
    void CompleteObjective(const Objective& mission);
    void ClearAllCompletedMissions(bool includeEventMissions);
    SlotObjectivesSaveData SaveData() const;
    std::string SerializeData() const;
    void DeserializeData(const std::string& text);

private:
    std::array<ObjectivesSlot, SlotCount> _slots;
};
