/*
 * Runs one reward claim from start to end: it holds saving and locks the screen, awaits the
 * payment, reports the outcome, then lifts each hold and saves.
 */
#include "events/SingleInstanceTimedEventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "windows/lock/LockView.h"

DESCRIBE(TimedEventSystemBase) { type.Base<GameSystem>(); }

Task<> TimedEventSystemBase::RunClaim(std::function<Task<>()> pay, std::function<void(bool)> report) {
    const auto flow = Systems::Get<GameFlowSystem>();
    Subscription hold = flow->HoldSaving("the event's rewards");
    _isDuringClaim = true;
    LockView::Lock();

    bool isClaimed = false;
    try {
        // Cancellation arrives here as a value, not an exception, so a cancelled payment leaves
        // isClaimed false just as a thrown one does.
        isClaimed = !co_await pay().SuppressCancellation();
    } catch (const std::exception&) {
        EngineLog::Exception(*this);
    }
    // Whatever a listener throws, the player gets the screen back.
    Guarded(*this, [&] { report(isClaimed); });

    LockView::Unlock();
    _isDuringClaim = false;
    // Saving resumes only after the report, so the rewards and the cleared last instance land in
    // the same save.
    hold.Dispose();
    BridgeLog::Log("SingleInstanceTimedEventSystem.TryToClaimPreviouslyPlayedInstanceRewardsAsync",
                   LogMessageType::GAME_FLOW);
    flow->SaveCurrentGameState();
}
