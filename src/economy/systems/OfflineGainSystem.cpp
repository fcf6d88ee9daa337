#include "economy/systems/OfflineGainSystem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"

DESCRIBE(OfflineGainSystem) { type.Base<GameSystem>(); }

std::shared_ptr<CurrencyContract<BigValue>> OfflineGainSystem::PendingContract() const {
    return _contract && !_contract->Disposed() ? _contract : nullptr;
}

void OfflineGainSystem::AddOfflineGain(BigValue cash, TimeSpan span) {
    BridgeLog::Log("OfflineGain: " + cash.ToString(), LogMessageType::GAME_FLOW);
    if (PendingContract()) {
        const OfflineGainContractData shown = _offlineGainData.Value();
        _contract->ReduceContractValue(cash, std::plus<BigValue>());
        return _offlineGainData.SetValue({shown.TotalOfflineGain + cash, shown.TotalTimeOffline + span});
    }

    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    _offlineGainData.SetValue({cash, span});
    _contract = std::make_shared<CurrencyContract<BigValue>>(
        cash, [company = sites->CurrentAssemblyCompany()](BigValue amount) { company->GainSoftCurrency(amount); });
    sites->AddContract(_contract);
}
