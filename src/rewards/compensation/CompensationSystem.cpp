/*
 * Decides once per launch which gifts to offer, and remembers the outcome by key in the account's
 * record. TryInitialize sorts the compensations: recorded ones are skipped, owed ones get a popup,
 * and the others are recorded at once. A popup records its key and grants its gift only when it is
 * claimed, then saves the game.
 */
#include "rewards/compensation/CompensationSystem.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "flow/GameFlowSystem.h"
#include "save/SaveSystem.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/compensation/CompensationPopupMediator.h"

namespace {

constexpr const char* ForceKey = "ForceCompensationPopupNextLaunch";

void SaveRecord(const CompensationsData& record) {
    Systems::Get<SaveSystem>()->Save(PrefsKeysEnum::CompensationsData, PrefsTypeEnum::Account, record);
}

// A record that cannot be read is set aside, and replaced at once by an empty one so that it is logged only once:
// the player is then offered again what is still owed.
CompensationsData LoadRecord() {
    const auto save = Systems::Get<SaveSystem>();
    CompensationsData record;
    try {
        save->Load(PrefsKeysEnum::CompensationsData, record);
    } catch (const DataError& error) {
        save->SetAsideUnreadable(PrefsKeysEnum::CompensationsData, error);
        // Starts afresh, since the failed load may have filled part of the record.
        record = {};
        SaveRecord(record);
    }
    return record;
}

bool IsIn(const CompensationsData& record, const ICompensation& compensation) {
    return std::ranges::count(record.existingCompensations, compensation.Key()) > 0;
}

void Record(const ICompensation& compensation) {
    // Loads the record again instead of using the copy in TryInitialize: popups are claimed later
    // and one by one, and writing back an old copy would drop the keys added meanwhile.
    CompensationsData record = LoadRecord();
    if (IsIn(record, compensation)) return;
    record.existingCompensations.push_back(compensation.Key());
    SaveRecord(record);
}

void QueuePopup(const std::shared_ptr<ICompensation>& compensation) {
    // The reward and texts are read now, while the callback shares ownership of the compensation
    // until the popup is done with it.
    const auto data = std::make_shared<CompensationPopupData>();
    data->Reward = compensation->GetReward();
    data->TextToDisplay = compensation->TextToDisplay();
    data->Header = compensation->TextHeader();
    // The key is saved with the gift, so a player who quits first is offered it again.
    data->ClaimClickCallback = [compensation] {
        Record(*compensation);
        compensation->GrantCompensation();
        Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    };
    Systems::Get<MessagingSystem>()->AddMessage(
        {.WindowPrefab = UIWindowContainer::Main().GetWindow<CompensationPopup>(), .PropertiesVO = data});
}

}  // namespace

DESCRIBE(CompensationsData) { type.Field("existingCompensations", &CompensationsData::existingCompensations); }

DESCRIBE(CompensationSystem) { type.Base<GameSystem>(); }

void CompensationSystem::TryInitialize(const std::vector<std::shared_ptr<ICompensation>>& compensations) {
    if (std::exchange(_initializedThisLaunch, true)) return;
    const bool force = ForceCompensationPopupNextLaunch();
    // Cleared as soon as it is read, so one request forces one launch.
    SetForceCompensationPopupNextLaunch(false);

    const CompensationsData record = LoadRecord();
    for (const auto& compensation : compensations) {
        if (!force && IsIn(record, *compensation)) continue;
        if (force || compensation->ShouldCompensate()) {
            QueuePopup(compensation);
        } else {
            // Not being owed now is final: the key keeps later launches from asking again, and
            // only a forced one still shows the popup.
            Record(*compensation);
        }
    }
}

bool CompensationSystem::ForceCompensationPopupNextLaunch() {
    return Engine::Get<KeyValueStore>().GetInt(ForceKey, 0) > 0;
}

void CompensationSystem::SetForceCompensationPopupNextLaunch(bool force) {
    Engine::Get<KeyValueStore>().SetInt(ForceKey, force ? 1 : 0);
}
