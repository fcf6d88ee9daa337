/*
 * Gives testers console commands that read or change the player's A/B groups through
 * IAbTestSystem. The commands that change saved state go through small coroutines, which switch
 * saving off in GameFlowSystem, make the change, switch saving on and then save once. The command
 * handlers cannot wait, so they start these coroutines and let them run on. Status is built from
 * the groups the system reports at that moment and keeps nothing itself.
 */
#include "config/abtest/AbTestCheats.h"

#include <fmt/format.h>

#include "config/abtest/AAbTestSystem.h"
#include "config/abtest/AbTestSettings.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/Cheats.h"

namespace AbTest {

DESCRIBE(AbTestCheats) { type.Base<CheatsScriptBase>(); }

namespace {

Ref<IAbTestSystem> Tests() { return Systems::Get<IAbTestSystem>(); }

Ref<GameFlowSystem> Flow() { return Systems::Get<GameFlowSystem>(); }

// Changes that must not be saved half-way: saving waits until they are made, then saves them all at once.
Task<> Override(AbTestType testType, int group) {
    Flow()->SetIsSavingEnabled(false);
    // The result is not looked at: when the system refuses the group, the save below runs all the
    // same.
    Tests()->SaveUserGroup(testType, group);
    Flow()->SetIsSavingEnabled(true);
    co_await Flow()->SaveCurrentGameStateAsync();
}

Task<> ApplyPreset(ABTestPresetName presetName) {
    Flow()->SetIsSavingEnabled(false);
    Tests()->ClearAllTests();
    // LoadCurrentCustomSetup looks the preset up by this field, so it has to be set first. When
    // InReview() is false the field still changes, but the tests list stays as it was.
    AbTestSettings::Current().currentABTestsPreset = presetName;
    AbTestSettings::Current().LoadCurrentCustomSetup();
    Tests()->InitializeAvailableTests().Forget();
    Flow()->SetIsSavingEnabled(true);
    co_await Flow()->SaveCurrentGameStateAsync();
    BridgeLog::Log("AbTestStatus: " + AbTestCheats::Status(), LogMessageType::AB_TESTS);
}

Task<> ClearSavedData() {
    Flow()->SetIsSavingEnabled(false);
    // Awaited, so that saving stays off until the clearing has ended and the save below holds the
    // cleared state.
    co_await Tests()->ClearAllTestsSavedData();
    Flow()->SetIsSavingEnabled(true);
    co_await Flow()->SaveCurrentGameStateAsync();
}

}  // namespace

std::string AbTestCheats::Status() {
    const ABTestPresetName preset = AbTestSettings::Current().currentABTestsPreset;
    std::string text =
        preset != ABTestPresetName::None ? fmt::format("TestPreset: {} \n", Enum::Name(preset)) : "Active Tests:\n";
    // Walks the whole enum rather than the current list. A test in group 0 gets a line,
    // "LuckyWheel : 0", since only NoGroup (-1) means outside.
    for (const AbTestType type : Enum::Values<AbTestType>())
        if (const int group = Tests()->GetUserGroup(type); group != NoGroup)
            text += fmt::format("{} : {} \n", Enum::Name(type), group);
    return text;
}

void AbTestCheats::AddCommands(CommandGroup& commands) {
    commands.Add(
        "PrintTestConfiguration",
        [] {
            if (Cheats::IsReady()) EngineLog::Info(Tests()->GetAbTestConfigurationKey());
        },
        "The A/B setup as analytics names it");
    commands.Add(
        "PrintTestValidation", [] { BridgeLog::Log(Tests()->GetAbTestValidationString(), LogMessageType::AB_TESTS); },
        "What every applied test has set");
    commands.Add(
        "ABTestStatus", [] { BridgeLog::Log("AbTestStatus: " + Status(), LogMessageType::AB_TESTS); },
        "The groups the player is in");
    commands.Add(
        "ABTestOverride", [](AbTestType testType, int group) { Override(testType, group).Forget(); },
        "Puts the player in that group, and saves");
    commands.Add(
        "ABTestPreset", [](ABTestPresetName presetName) { ApplyPreset(presetName).Forget(); },
        "Applies a tester's tests list, under store review only");
    commands.Add(
        "SetAbTestGroup",
        [](AbTestType testType, int group) {
            // Unlike ABTestOverride this asks for no save itself; the new group is set before
            // Preload starts, so the loading that follows can see it.
            Tests()->SaveUserGroup(testType, group);
            Flow()->Preload();
        },
        "Puts the player in that group and loads the game again");
    commands.Add(
        "AddForcedABTest", [](AbTestType abTestType, int group) { Tests()->AddForceAbTests(abTestType, group); },
        "Forces the player into that group until the test is released");
    commands.Add(
        "RemoveForcedABTest", [](AbTestType abTestType) { Tests()->RemoveForceAbTests(abTestType); },
        "Releases a forced test");
    commands.Add(
        "ClearAllAbTestsSavedData", [] { ClearSavedData().Forget(); }, "Forgets every group, rank and forced test");
}

}  // namespace AbTest
