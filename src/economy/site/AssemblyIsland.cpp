/*
 * Places a row of lines along an island's track and runs the island's lock. PopulateViewData has
 * to come before most other calls: the index it stores decides the unlock costs and whether Reset
 * leaves the island open, and the layout it stores supplies the variants. The costs also need the
 * company name from Init. An unlock runs from StartUnlockProcess through UpdateTick until the time
 * is used up, and the status changes on the way are sent as events.
 */
#include "economy/site/AssemblyIsland.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/calculators/IslandCalculator.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"

DESCRIBE(AssemblyIsland) {
    type.Base<Object>()
        .Field("IslandProductionCategoryView", &AssemblyIsland::IslandProductionCategoryView)
        .Field("TotalUnlockTimeSeconds", &AssemblyIsland::TotalUnlockTimeSeconds)
        .Field("AssemblyLines", &AssemblyIsland::_assemblyLines);
}

AssemblyIsland::AssemblyIsland() = default;

AssemblyIsland::AssemblyIsland(const IslandLayout& layout, MoveAxis mainIslandAxis) {
    while (_assemblyLines.size() < layout.slots.size()) _assemblyLines.push_back(std::make_unique<AssemblyLine>());
    // The index is only a placeholder until the owner calls this again with the real one.
    PopulateViewData(layout, mainIslandAxis, 0);
}

AssemblyIsland::~AssemblyIsland() = default;

void AssemblyIsland::PopulateViewData(const IslandLayout& layout, MoveAxis mainIslandAxis, int islandIdx) {
    if (layout.slots.size() != _assemblyLines.size()) {
        const std::string mismatch =
            fmt::format("Number of slots ({}) does not match number of lines ({} on island {} variant {})",
                        layout.slots.size(), _assemblyLines.size(), islandIdx, UsedVariantIndex.Value());
        // The loop below reads one slot for each line, so too few slots would run past the end.
        // Surplus slots merely stay unused, which is logged.
        if (layout.slots.size() < _assemblyLines.size()) throw DataError(mismatch);
        BridgeLog::LogError(mismatch, LogMessageType::FILELOADING);
    }
    _idx = islandIdx;
    _layout = layout;

    float extraWidth = 0;
    for (std::size_t i = 0; i < _assemblyLines.size(); ++i) {
        const SlotLayout& slot = layout.slots[i];
        extraWidth += slot.extraWidth;
        _assemblyLines[i]->AssemblySpacePosition = slot.trainStop;
        _assemblyLines[i]->IslandDistance = GameAxisVector(slot.trainStop, mainIslandAxis).PrimaryAxis + extraWidth;
    }
}

void AssemblyIsland::Reset() {
    SetStatusInstant(_idx < 1 ? LockStatus::Unlocked : LockStatus::Locked, true);
    for (const auto& line : _assemblyLines) line->Reset();
}

void AssemblyIsland::SetStatusInstant(LockStatus status, bool notify) {
    // Set before the event, so that listeners already read the new status.
    _lockStatus = status;
    if (notify) EventsManager::SendEvent(IslandLockStatusChangedGameEvent(this));
}

void AssemblyIsland::StartUnlockProcess() {
    // Filled before the status changes, so listeners find the full time on the clock.
    UnlockRemainingTime.SetValue(TotalUnlockTimeSeconds.Value());
    SetStatusInstant(LockStatus::DuringUnlock, true);
}

void AssemblyIsland::UpdateTick(float timeDelta) {
    if (!IsDuringUnlock()) return;
    UnlockRemainingTime.SetValue(UnlockRemainingTime.Value() - timeDelta);
    // Zero itself does not open the island: with 5 seconds and ticks of 1, the sixth tick does.
    if (UnlockRemainingTime.Value() < 0) SetStatusInstant(LockStatus::Unlocked, true);
}

const IslandCalculator& AssemblyIsland::Calculator() const {
    return AssemblyCompanySettings::Of(_companyName).GetIslandCalculator();
}

BigValue AssemblyIsland::GetUnlockCostSoft() const { return Calculator().GetUnlockCost(_idx); }

int AssemblyIsland::GetUnlockCostHard() const { return Calculator().GetUnlockHardCost(_idx); }

int AssemblyIsland::CountLinesVisibleAtRank(int rank) const {
    // The rank itself is included: of lines that unlock at 1, 3 and 5, rank 3 counts two.
    return static_cast<int>(
        std::ranges::count_if(_assemblyLines, [rank](const auto& line) { return line->UnlockPrestige <= rank; }));
}

void AssemblyIsland::SetNumVisibleLinesOnIsland(int numLines) {
    const auto& variants = _layout.variants;
    // Takes the first variant with enough slots, which is the smallest only if the layout lists
    // them in ascending order. For 3 lines and sizes 2, 4 and 6 it picks index 1.
    const auto fitting =
        std::ranges::find_if(variants, [numLines](const auto& variant) { return variant.SlotsInVariant >= numLines; });
    if (fitting == variants.end())
        throw DataError(fmt::format("Island {} has no variant for {} lines", _idx, numLines));
    UsedVariantIndex.SetValue(static_cast<int>(fitting - variants.begin()));
}

const IslandVariantData& AssemblyIsland::CurrentVariant() const {
    // Throws when the index has no variant, as with an empty layout.
    return _layout.variants.at(UsedVariantIndex.Value());
}
