/*
 * Runs a time warp as a timed sequence: close the windows, show a blur, jump, then queue the
 * window that collects the income. The jump happens once, guarded by _jumped, and its cash reaches
 * the player through Pay. Two early exits, a placeholder contract and the event for leaving the
 * company, lead to SettleAtOnce, which pays without waiting. The coroutine and the contracts'
 * callbacks keep the claim alive, and the hold on saving lasts from Start until Pay.
 */
#include "rewards/kinds/TimeWarpClaim.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/earnings/DoubleTimeWarpIncomeMediator.h"
#include "windows/timewarp/TimeWarpBlurAnimationMediator.h"
#include "world/quality/GameQualitySettings.h"

namespace {

constexpr float FadeTime = 0.25f;
constexpr float BlurTime = 2;

void OpenBlur(std::shared_ptr<DisposableAction> onClosed) {
    TimeWarpBlurAnimationData blur;
    blur.TimeWarpAction = std::move(onClosed);
    blur.AnimationTime = BlurTime;
    blur.FadeTime = FadeTime;
    blur.ScreenShotResolution = GameSettings::GetSetting<GameQualitySettings>()->CurrentQualityLevel().BlurResolution;
    OpenWindowCommand<TimeWarpBlurAnimationWindow, TimeWarpBlurAnimationData>(blur, {.forceShow = true}).Execute();
}

}  // namespace

void TimeWarpClaim::Start(std::shared_ptr<const TimeWarpReward> reward, std::function<void()> onFinished) {
    const auto claim = std::make_shared<TimeWarpClaim>();
    claim->_reward = std::move(reward);
    claim->_onFinished = std::move(onFinished);

    const auto sites = Systems::Get<AssemblySiteSystem>();
    claim->_sites = sites;
    claim->_savingHold = Systems::Get<GameFlowSystem>()->HoldSaving("the time warp");
    // The amount is not known before the jump; this contract stands in for it until then.
    sites->AddContract(std::make_shared<CurrencyContract<int>>(0, [claim](int) { claim->SettleAtOnce(); }));
    // The claim owns this subscription, so a strong pointer in the listener would form a cycle and
    // keep the claim alive.
    claim->_onLeaving = EventsManager::AddListener<LeavingCompanyGameEvent>([weak = std::weak_ptr(claim)] {
        if (const auto pending = weak.lock()) pending->SettleAtOnce();
    });
    sites->CompanyDisposables() += Play(claim).AsSubscription();
}

// Takes the pointer by value, so the coroutine frame keeps the claim alive across the delays.
Task<> TimeWarpClaim::Play(std::shared_ptr<TimeWarpClaim> claim) {
    const auto offerIncome = [claim] { claim->OfferIncome(); };
    // The same callback is passed for both parts of the action; a second run returns at once on
    // _jumped.
    const auto jump = std::make_shared<DisposableAction>(offerIncome, offerIncome);

    Systems::Get<CanvasUISystem>()->CloseAll(true, false, true);
    co_await Delay(FadeTime);
    Guarded("Time warp", [&] { OpenBlur(jump); });
    // Waits 2.25 seconds, the full blur plus one fade, before the gameplay GUI comes back.
    co_await Delay(BlurTime + FadeTime);
    Systems::Get<GameFlowSystem>()->ShowGameplayGUI();
    co_await Delay(FadeTime);
    CloseWindowCommand(TimeWarpBlurAnimationWindow::StaticType().Name()).Execute();

    // Closing the blur has done both, unless it never showed.
    jump->Dispose();
    // OfferIncome has only queued the income window, so the queue is set going here, unless a
    // window that blocks input is open.
    if (Systems::Get<CanvasUISystem>()->GetInputBlockingWindows() == 0)
        Systems::Get<MessagingSystem>()->TriggerNextMessage();
}

void TimeWarpClaim::OfferIncome() {
    if (_jumped) return;
    const auto contract = std::make_shared<CurrencyContract<BigValue>>(
        Jump(), [claim = shared_from_this()](BigValue cash) { claim->Pay(cash); });
    _sites->AddContract(contract);
    // Held weakly, because the contract's callback already owns the claim.
    _income = contract;

    const auto income = std::make_shared<DoubleTimeWarpIncomeMediatorData>(contract);
    income->Reward = _reward;
    income->IsInReview = Systems::Get<PluginManagerFacade>()->IsInReviewMode();
    income->IsDoubleIncome = _reward->EnableDoubleIncome();
    Systems::Get<MessagingSystem>()->AddMessage(
        OpenWindowCommand<DoubleTimeWarpIncomeWindow, DoubleTimeWarpIncomeMediatorData>(income).Request());
}

void TimeWarpClaim::SettleAtOnce() {
    // Jump sets _jumped, so a blur that closes later offers no second income.
    if (!_jumped) return Pay(Jump());
    if (const auto income = _income.lock()) income->Dispose();
}

BigValue TimeWarpClaim::Jump() {
    _jumped = true;
    const auto [cash, units] = _sites->TimeWarp(_reward->WarpTime(), false, false);
    return cash;
}

void TimeWarpClaim::Pay(BigValue cash) {
    // Dropped first, so that leaving the company can no longer settle this claim.
    _onLeaving.Dispose();
    _sites->CurrentAssemblyCompany()->GainSoftCurrency(cash);
    // The caller's books are settled before any save that has been waiting.
    if (_onFinished) Guarded("Time warp", _onFinished);
    _savingHold.Dispose();
}
