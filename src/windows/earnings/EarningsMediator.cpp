/*
 * Pays earnings out once, plain or multiplied after a video fee. Collect gets the multiplier from
 * the window and ends in PlayAndClose, at once or when the fee is paid. The Collected flag is
 * shared with the data's destructor, which disposes of a contract that nobody collected.
 */
#include "windows/earnings/EarningsMediator.h"

#include "engine/core/Engine.h"
#include "ui/currency/PlayResourceContractCommand.h"

namespace {

constexpr int CoinsAfterVideo = 10;

}  // namespace

EarningsData::~EarningsData() {
    // By shutdown the site system has paid it.
    if (!Collected && !Engine::IsShuttingDown())
        Guarded("Uncollected earnings", [this] { CurrencyContract->Dispose(); });
}

void EarningsMediatorBase::AddListeners() {
    CloseWindowOnRequest();
    _disposables +=
        GetComponent<EarningsWindow>()->CollectClickAction.Subscribe([this](int multiplier) { Collect(multiplier); });
}

void EarningsMediatorBase::Collect(int multiplier) {
    const auto data = std::static_pointer_cast<EarningsData>(UntypedData());
    if (multiplier == 1) return PlayAndClose(*data, 1);
    // The callback owns the data but holds only a Ref to the mediator: if that is gone by the time
    // the fee is paid, nothing is played.
    data->VideoAdFee.TryToPayFee([self = Ref(this), data, multiplier] {
        if (self) self->PlayAndClose(*data, multiplier);
    });
}

void EarningsMediatorBase::PlayAndClose(EarningsData& data, int multiplier) {
    // Sets the flag and reads its old value in one step, so a second tap changes nothing.
    if (std::exchange(data.Collected, true)) return;
    // With std::plus the amount is added, despite the method's name: 100 at a multiplier of 3
    // gains 200 and becomes 300, and a multiplier of 1 adds nothing.
    data.CurrencyContract->ReduceContractValue(data.CurrencyContract->Value() * (multiplier - 1),
                                               std::plus<BigValue>());
    const Rect start = GetComponent<EarningsWindow>()->GetResourceBounds();
    PlayResourceContractCommand<BigValue>(data.CurrencyContract, start, ResourceType::SoftCurrency,
                                          multiplier > 1 ? CoinsAfterVideo : 1)
        .Execute();
    CloseWindow();
    OnCollected(data.CurrencyContract->Value(), multiplier > 1);
}
