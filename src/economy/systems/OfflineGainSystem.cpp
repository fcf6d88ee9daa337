#include "economy/systems/OfflineGainSystem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/earnings/IdleCashWindowMediator.h"

namespace {

// Letting go may start a save that was waiting for it; if not, the cash is saved now, unless another holds saving off.
void ResumeSaving(Subscription& hold) {
    hold.Dispose();
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    if (!flow) return;
    BridgeLog::Log("OfflineGainSystem.AddOfflineGain() - SaveCurrentGameState", LogMessageType::GAME_FLOW);
    flow->SaveCurrentGameState();
}

}  // namespace

DESCRIBE(OfflineGainSystem) { type.Base<GameSystem>(); }

std::shared_ptr<CurrencyContract<BigValue>> OfflineGainSystem::PendingContract() const {
    return _contract && !_contract->Disposed() ? _contract : nullptr;
}

void OfflineGainSystem::AddOfflineGain(BigValue cash, TimeSpan span, Source source) {
    BridgeLog::Log("OfflineGain: " + cash.ToString(), LogMessageType::GAME_FLOW);
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites->CurrentAssemblyCompany();
    if (PendingContract()) {
        const OfflineGainContractData shown = _offlineGainData.Value();
        _contract->ReduceContractValue(cash, std::plus<BigValue>());
        _offlineGainData.SetValue({shown.TotalOfflineGain + cash, shown.TotalTimeOffline + span});
        return company->HoldUncollected(OwedTimeAway{.span = shown.TotalTimeOffline + span,
                                                     .cash = _contract->Value(),
                                                     .away = true,
                                                     .unplayed = _source != Away});
    }

    // As long as the contract is unpaid: destroying it unpaid lets go too. The launch's first save, which says that
    // the game plays on, and the save of this device's side of the save's question go all the same, carrying the cash
    // to be collected.
    const auto hold = std::make_shared<Subscription>(Systems::Get<GameFlowSystem>()->HoldSaving("the idle cash", true));
    _offlineGainData.SetValue({cash, span});
    _source = source;
    company->HoldUncollected(OwedTimeAway{.span = span, .cash = cash, .away = true, .unplayed = source != Away});
    _contract = std::make_shared<CurrencyContract<BigValue>>(cash, [company, hold](BigValue amount) {
        company->HoldUncollected(std::nullopt);
        company->GainSoftCurrency(amount);
        ResumeSaving(*hold);
    });
    sites->AddContract(_contract, true);
    _payOnLeaving =
        EventsManager::AddListener<LeavingCompanyGameEvent>([contract = _contract] { contract->Dispose(); });

    const auto window = std::make_shared<IdleCashWindowData>(_contract);
    window->Rank = sites->CurrentAssemblyCompany()->PrestigeLevel();
    window->RankText = source == BetweenDevices ? "idle_rank_between_devices"
                       : source == Unplayed     ? "idle_rank_unplayed"
                                                : "idle_rank";
    window->OfflineGainData = _offlineGainData;
    const Ref<MessagingSystem> messages = Systems::Get<MessagingSystem>();
    messages->AddMessage(OpenWindowCommand<IdleCashWindow, IdleCashWindowData>(window).Request());
    if (_windowHeldBack == 0) messages->TriggerNextMessage();
}

Subscription OfflineGainSystem::HoldWindowBack() {
    ++_windowHeldBack;
    return Subscription([self = Ref<OfflineGainSystem>(this)] {
        if (self) --self->_windowHeldBack;
    });
}
