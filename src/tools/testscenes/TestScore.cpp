/*
 * Starts the services that a score test needs, then sends scores and logs the player's standing on
 * request. Each public method launches its task and returns without waiting, so results show up
 * only in the log.
 */
#include "tools/testscenes/TestScore.h"

#include <fmt/format.h>

#include "backend/game/DataPointSystem.h"
#include "backend/game/NetworkSystem.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"

DESCRIBE(TestScore) { type.Base<Component>(); }

namespace {

// Shared by sending and reading, so that both use the same category and stored keys.
NetworkSystem::TestScoreCategory Category() {
    return {"test", PrefsKeysEnum::LastSentScore, PrefsKeysEnum::LastConfirmedScore};
}

Task<> Initialize() {
    // One after the other: the data points start only once the core has finished.
    co_await Systems::Get<GameFlowSystem>()->InitCore();
    co_await Systems::Get<DataPointSystem>()->InitDataPoint();
    EngineLog::Info("Initialized");
}

Task<> LogScore() {
    const auto standing =
        co_await Systems::Get<NetworkSystem>()->GetPercentageScoreAsync(Category(), CancellationToken());
    EngineLog::Info(fmt::format("{}% {}", standing.playerPercentage, standing.playerPosition));
}

}  // namespace

void TestScore::Awake() { Initialize().Forget(); }

void TestScore::SendScore(float score) { Systems::Get<NetworkSystem>()->SendScoreAsync(score, Category()).Forget(); }

void TestScore::GetScore() { LogScore().Forget(); }
