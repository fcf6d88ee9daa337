/*
 * Registers the commands that talk to the game's servers and the PlayFab boards: scores,
 * leaderboards, referrals and offline mode, with a few printed ids. The coroutines are started and
 * forgotten, so a command returns without waiting and the answer turns up in the log later.
 * SetScore and GetScore go through NetworkSystem with a category built by TestCategory, while the
 * leaderboard and character commands use the SDK's board service and do nothing when it is absent.
 */
#include "backend/game/DataPointSystem.h"
#include "backend/game/NetworkSystem.h"
#include "backend/game/ScoreSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "engine/core/Engine.h"
#include "engine/core/async/Cancellation.h"
#include "flow/GameFlowSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/Device.h"
#include "platform/playfab/PlayFabClient.h"
#include "rewards/referrals/ReferralSystem.h"
#include "sdk/core/Core.h"
#include "sdk/playfab/leaderboard/PlayFabLeaderboardService.h"
#include "tools/cheats/Cheats.h"
#include "ui/window/CanvasUISystem.h"

namespace {

// Runs on by itself; a failure of the request ends it with the error in the log.
Task<> PrintNumReferrals() {
    const int referrals = co_await Systems::Get<NetworkSystem>()->GetNumReferrals();
    BridgeLog::Log(fmt::format("Num referrals {}", referrals), LogMessageType::NETWORK);
}

// The keys of the company that is played: an event's or the main one's.
NetworkSystem::TestScoreCategory TestCategory(const std::string& category) {
    // Company() throws while nothing is played, so IsReady is asked first; until the game is ready
    // the main company's keys are used.
    const bool inEvent = Cheats::IsReady() && Cheats::Company().IsEvent();
    return {category, inEvent ? PrefsKeysEnum::LastSentScoreEvent : PrefsKeysEnum::LastSentScore,
            inEvent ? PrefsKeysEnum::LastConfirmedScoreEvent : PrefsKeysEnum::LastConfirmedScore};
}

// The name is taken by value because the task is forgotten: it can outlive the command's argument,
// and a reference would dangle after the co_await. The same goes for the other coroutines here
// that take strings.
Task<> GetScore(std::string category) {
    try {
        const auto standing = co_await Systems::Get<NetworkSystem>()->GetPercentageScoreAsync(TestCategory(category));
        EngineLog::Info(fmt::format("{} _ {}", standing.playerPosition, standing.playerPercentage));
    } catch (const OperationCanceled&) {
        // The board holds no row of the player's. Any other failure ends the task with its error in the log.
        EngineLog::Info("Failed to retrive score from server");
    }
}

Task<> GetTopScores(std::string eventCompany) {
    // The category comes from the named company's template, so an event's board can be listed
    // while another company is played.
    const AssemblyCompany* company =
        GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(eventCompany);
    // Thrown inside the coroutine, so an unknown name ends the task before any request for scores
    // is made.
    if (!company) throw std::invalid_argument("No company is called " + eventCompany);
    for (const std::string& line :
         co_await Systems::Get<NetworkSystem>()->GetTopScores(ScoreSystem::ScoreCategory(*company)))
        BridgeLog::Log(line, LogMessageType::NETWORK);
}

Task<> PrintReferralCode() {
    const std::string id = co_await Systems::Get<NetworkSystem>()->GetProfileId();
    BridgeLog::Log("Referral code " + ReferralSystem::PlayerProfileToReferralCode(id), LogMessageType::NETWORK);
}

// Undoes the conversion of PrintReferralCode: the typed code becomes a profile id again before it
// is sent. Whatever result comes back is logged by its enum name.
Task<> ConsumeReferralCode(std::string code) {
    const auto result =
        co_await Systems::Get<NetworkSystem>()->ConsumeReferralCode(ReferralSystem::ReferralCodeToPlayerProfile(code));
    BridgeLog::Log(fmt::format("Referral code consumption result {}", Enum::Name(result)), LogMessageType::NETWORK);
}

using Helvanta::PlayFabLeaderboard::IPlayFabLeaderboardService;

std::string OwnPlayFabId() { return Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId; }

// The SDK's cached read of a board: its top ten, or those of a character of the player's.
Task<> PrintLeaderboardData(std::string board, std::string character) {
    const Ref<IPlayFabLeaderboardService> boards = Core::GetService<IPlayFabLeaderboardService>();
    if (!boards) co_return;
    // An empty character means the general board. The player id and the name are set or left out
    // together: with no character both are nullopt, with "Rex" the call gets the player's own id
    // and "Rex".
    const std::optional<std::string> characterName = character.empty() ? std::nullopt : std::optional(character);
    const auto rows =
        co_await boards->GetLeaderboardData(board, characterName ? std::optional(OwnPlayFabId()) : std::nullopt,
                                            characterName, 0, 10, std::nullopt, false, false, 0);
    for (const auto& row : *rows)
        BridgeLog::Log(fmt::format("{}. {} ({}): {}", row.Position(), row.DisplayName(), row.Id(), row.Value()),
                       LogMessageType::NETWORK);
}

// Caches a value of the player's character on a board and pushes the character's values.
void PushCharacterScore(const std::string& board, const std::string& character, int value) {
    const Ref<IPlayFabLeaderboardService> boards = Core::GetService<IPlayFabLeaderboardService>();
    if (!boards) return;
    boards->SetUseCloudScriptToPushStatistics(true);
    // The push below carries the character but no value, so this update has to come first for the
    // new value to be among those sent.
    boards->UpdateLeaderboardStatistic(board, OwnPlayFabId(), character, value, std::nullopt, false, 0);
    // The callback keeps its own copy of the name, since it may run after this function has
    // returned.
    boards->PushCharacterListStatistics(OwnPlayFabId(), std::nullopt, "", "", character, [character] {
        BridgeLog::Log("Character score pushed for " + character, LogMessageType::NETWORK);
    });
}

}  // namespace

void Cheats::AddBackend(CommandGroup& commands) {
    commands.Add("ToggleOfflineMode", [] {
        NetworkSystem::SetForceOfflineMode(!NetworkSystem::ForceOfflineMode());
        // Read after the flip, so the line shows the mode now in force. The windows are closed
        // before the game flow preloads under that mode.
        EngineLog::Info(fmt::format("NetworkSystem.ForceOfflineMode mode: {}", NetworkSystem::ForceOfflineMode()));
        Systems::Get<CanvasUISystem>()->CloseAll(true, false, true);
        Systems::Get<GameFlowSystem>()->Preload();
    });
    commands.Add("SetScore", [](float score, const std::string& category) {
        Systems::Get<NetworkSystem>()->SendScoreAsync(score, TestCategory(category)).Forget();
    });
    commands.Add("GetScore", [](const std::string& category) { GetScore(category).Forget(); });
    commands.Add("GetTopScores", [](const std::string& eventCompany) { GetTopScores(eventCompany).Forget(); });
    commands.Add("LeaderboardData", [](const std::string& board) { PrintLeaderboardData(board, {}).Forget(); });
    commands.Add("CharacterLeaderboardData", [](const std::string& board, const std::string& character) {
        PrintLeaderboardData(board, character).Forget();
    });
    commands.Add("SetCharacterScore", [](const std::string& board, const std::string& character, int value) {
        PushCharacterScore(board, character, value);
    });
    commands.Add("PrintReferralCode", [] { PrintReferralCode().Forget(); });
    commands.Add("ConsumeReferralCode", [](const std::string& code) { ConsumeReferralCode(code).Forget(); });
    commands.Add("PrintNumReferrals", [] { PrintNumReferrals().Forget(); });
    commands.Add("ResetReferral", [] {
        Systems::Get<ReferralSystem>()->ResetReferral();
        BridgeLog::Log("Reset Referral", LogMessageType::NETWORK);
    });
    commands.Add("PrintDataPointId",
                 [] { BridgeLog::Log(Systems::Get<DataPointSystem>()->DataPointId(), LogMessageType::GENERAL); });
    commands.Add("PrintDeviceUniqueIdentifier", [] {
        BridgeLog::Log("deviceUniqueIdentifier: " + Device::UniqueIdentifier(), LogMessageType::GENERAL);
    });
}
