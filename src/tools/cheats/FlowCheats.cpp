/*
 * Registers the commands that act on the game's flow: save slots, the forced configuration, the
 * clock, a reload, a crash and the rating popup. The configuration commands change their settings
 * first and preload afterwards, so that the new values are in place when the game starts afresh.
 * Each save slot brings its own pair of commands, kept in a separate group that is rebuilt
 * whenever a command here adds or deletes a slot.
 */
#include "backend/time/TimeSystem.h"
#include "config/DebugSettings.h"
#include "config/RemoteConfigSettings.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/core/Time.h"
#include "events/SerializableDateTime.h"
#include "flow/GameFlowSystem.h"
#include "flow/ProgressReset.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "tools/cheats/Cheats.h"
#include "windows/rateus/RateUsSystem.h"

namespace {

GameFlowSystem& Flow() { return *Systems::Get<GameFlowSystem>(); }
SaveSystem& Store() { return *Systems::Get<SaveSystem>(); }
SaveSettings& Slots() { return *GameSettings::GetSetting<SaveSettings>(); }
// Reached through the current company on each call, so a command acts on the configuration of the
// company that is current when it runs.
RemoteConfigSettings& Balance() { return *Cheats::Company().Settings()->RemoteConfig; }

// Switches to another slot. The order counts: the skipped save is requested while SaveGameId still
// names the old slot, the settings are loaded only once it names the new one, and Preload follows
// when all of them have been read.
void LoadCompany(const std::string& saveId) {
    Flow().AvoidNextGamePlaySave();
    Slots().SaveGameId = saveId;
    Flow().ChangeToLoadingState();
    GameSettings::GetSetting<PlayerInventory>()->LoadData();
    GameSettings::GetSetting<BoosterSettings>()->LoadData();
    GameSettings::GetSetting<WheelOfFortunePlayerData>()->LoadData();
    Store().LoadKeySet();
    Flow().Preload();
}

// Two commands for each named save.
void ListSaves(const std::shared_ptr<CommandGroup>& commands) {
    // Ending the old registrations frees their names. Otherwise Register would refuse the commands
    // of every slot that is still listed.
    commands->Clear();
    for (const std::string& saveId : Slots().Saves()) {
        commands->Add("LoadSave_" + saveId, [saveId] { LoadCompany(saveId); });
        // The group is captured weakly because a strong pointer would let its own commands keep it
        // alive, and their registrations would never end. The function of SaveCompany owns the
        // group, so the lock succeeds as long as that command exists.
        commands->Add("DeleteSave_" + saveId, [saveId, weak = std::weak_ptr(commands)] {
            Slots().RemoveSave(saveId);
            Store().ClearSaveKeys(saveId);
            // This removes the very command that is running. Its captures survive because Execute
            // runs a copy.
            ListSaves(weak.lock());
            Flow().SaveCurrentGameState();
        });
    }
}

void AddSaves(CommandGroup& commands) {
    // A group apart from the caller's, so that ListSaves can clear the slot commands without
    // removing the others.
    const auto saveCommands = std::make_shared<CommandGroup>();
    ListSaves(saveCommands);
    commands.Add("SaveCurrentCompany", [] { Flow().SaveCurrentGameState(); });
    commands.Add("SaveCompany", [saveCommands](const std::string& saveId) {
        Flow().SaveCurrentGameState(saveId);
        Slots().AddSave(saveId);
        ListSaves(saveCommands);
        Flow().SaveCurrentGameState();
    });
    commands.Add("ClearAllPrefs", [] { ProgressReset::ClearEverything().Forget(); });
    // Spelt so since the first build; testers' notes name it so.
    commands.Add("TogleGameCenter", [] {
        // A missing value counts as linked, so the first call stores 0. After that 0 turns into 1,
        // and anything else into 0.
        int linked = 1;
        Store().LoadInt(PrefsKeysEnum::LinkedGameService, linked, 1);
        Store().SaveInt(PrefsKeysEnum::LinkedGameService, PrefsTypeEnum::LinkedAccounts, linked == 0 ? 1 : 0);
    });
}

void AddBalance(CommandGroup& commands) {
    commands.Add("ConfigTypeForce", [](ConfigType type, bool resetCurrentObjectives) {
        // The rank's objectives start afresh with the new configuration. An empty list is never saved, so the stored
        // one goes too: otherwise the reload would bring the old objectives back.
        if (resetCurrentObjectives) {
            const Ref<ObjectiveSystem> objectives = Systems::Get<ObjectiveSystem>();
            objectives->AllPrestigeObjectives.Clear();
            objectives->ClearData(Cheats::Company().IsEvent());
        }
        // Both values are set before Preload, which would otherwise start with the old choice.
        Balance().SetForceOverrideConfigType(true);
        Balance().SetForcedConfigType(type);
        Flow().Preload();
    });
    commands.Add("ConfigTypeReset", [] {
        // Only the switch goes off; the type that was forced last stays stored.
        Balance().SetForceOverrideConfigType(false);
        Flow().Preload();
    });
    commands.Add("PrintCurrentConfigVersionAndHash", [] { Balance().LogConfigVersionAndHash(); });
}

void AddClock(CommandGroup& commands) {
    // The offset is in seconds, so "SetUseLocalTime true 3600" stores device time together with an
    // offset of one hour.
    commands.Add("SetUseLocalTime", [](bool useLocalTime, float serverOffsetInSeconds) {
        const Ref<DebugSettings> debug = GameSettings::GetSetting<DebugSettings>();
        debug->SetUseDeviceTime(useLocalTime);
        debug->SetTimeServerOffsetInSeconds(serverOffsetInSeconds);
        Flow().SaveCurrentGameState();
    });
    commands.Add("PrintDateTimeServer", [] {
        BridgeLog::Log(Systems::Get<TimeSystem>()->GetCurrentTime().ToString(), LogMessageType::NETWORK);
        // Scaled by a thousand and printed without decimals: 12.3456 appears as 12346.
        BridgeLog::Log(fmt::format("{:.0f}", Time::RealTime() * 1000), LogMessageType::NETWORK);
    });
}

}  // namespace

void Cheats::AddFlow(CommandGroup& commands) {
    AddSaves(commands);
    AddBalance(commands);
    AddClock(commands);
    commands.Add("ReloadGameplay", [] {
        Flow().LoadGameplay(GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(Company().Name()),
                            true);
    });
    // Ends the process at once, without unwinding the stack, running destructors or saving.
    commands.Add("Crash", [] { std::abort(); });
    commands.Add("TryShowRateUs",
                 [] { Systems::Get<RateUsSystem>()->TryOpenRateUsPopup(RateUsPopupEntryPoint::Test); });
    commands.Add("SetRateUsSavedPopupTime", [](float hoursToSubtractFromNow) {
        // 48 puts the last showing two days back; a negative number puts it in the future.
        const SerializableDateTime time(DateTime::Now() - TimeSpan::FromHours(hoursToSubtractFromNow));
        Store().Save(PrefsKeysEnum::RateUsLastShownTime, PrefsTypeEnum::RateUs, time);
        Store().SaveInt(PrefsKeysEnum::RateUsAccepted, PrefsTypeEnum::RateUs, 0);
    });
}
