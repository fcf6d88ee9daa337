/*
 * Works out the four figures of the bar and vault windows and what an upgrade would add to them.
 * Each concrete mediator supplies the figures for now and for a number of levels ahead; the shared
 * base shows the first and subtracts the two for the gains. A redraw comes from any followed value
 * of the element and from a timer, and it rewrites all four rows.
 */
#include "windows/production/AssemblyTransportWindowMediators.h"

#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/rx/Observable.h"
#include "windows/production/AssemblyTransportWindow.h"

// The concrete mediator must set its _train or _crane before calling this, as the callbacks
// subscribed here end in CurrentFigures.
void AssemblyTransportWindowMediator::Initialize(AssemblyElement& element, const AssemblyTransportWindowData& data) {
    // Capacity comes first and loading speed second, the order in which OnRegister registers the
    // slots. Swapping one list alone would put each manager on the other's card.
    ElementWindowMediator::Initialize(element, {data.CapacityManager, data.LoadingSpeedManager});
    // "Carried" follows what has really been carried of late, which moves on while the window is open.
    _disposables += Observables::Interval(RecordRefreshSeconds).Subscribe([this] { ShowFigures(); });
}

void AssemblyTransportWindowMediator::ShowFigures() {
    const Figures now = CurrentFigures();
    _window->SetTotalTransport(now.totalTransport);
    _window->SetCapacityValue(now.capacity);
    _window->SetLoadingSpeed(now.loadingSpeed);
    _window->SetMovementSpeed(now.movementSpeed);
}

void AssemblyTransportWindowMediator::OnRegister() {
    _window = _typedView.As<IAssemblyTransportWindow>();
    RegisterViews({&_window->CapacityManager(), &_window->LoadingSpeedManager()});
}

void AssemblyTransportWindowMediator::SetUpgradeValues(int valid) {
    const Figures now = CurrentFigures();
    // When no level can be bought, both sides are the same figures and every gain comes out as
    // zero.
    const Figures then = valid >= 1 ? FiguresAfter(valid) : now;
    _window->SetUpgradeTotalTransport(then.totalTransport - now.totalTransport);
    _window->SetUpgradeLoadingSpeed(then.loadingSpeed - now.loadingSpeed);
    _window->SetUpgradeMovementSpeed(then.movementSpeed - now.movementSpeed);
    _window->SetUpgradeCapacityValue(then.capacity - now.capacity);
}

void AssemblyTrainWindowMediator::SetMediatorData() {
    const AssemblyTrainWindowData& data = *_data.As<AssemblyTrainWindowData>();
    _train = data.AssemblyTrain;
    Initialize(*_train, data);

    // Each figure redraws all four rows, because some rows depend on several: capacity changes
    // with both Capacity and NumCars.
    const auto follow = [this](auto& figure) { _disposables += figure.Subscribe([this] { ShowFigures(); }); };
    follow(_train->Speed);
    follow(_train->Capacity);
    follow(_train->NumCars);
    follow(_train->CapacityPerSecond);
    follow(_train->TotalTransport);
}

// The factor that turns the nominal total into the delivered one; without a site the nominal total
// stands.
double AssemblyTrainWindowMediator::DeliveryShare() const {
    const AssemblySite* site = _train->GetAssemblySite();
    return site ? site->BarDeliveryShare() : 1;
}

auto AssemblyTrainWindowMediator::CurrentFigures() const -> Figures {
    return {.totalTransport = _train->TotalTransport.Value() * DeliveryShare(),
            .capacity = _train->Capacity.Value() * _train->NumCars.Value(),
            .loadingSpeed = _train->CapacityPerSecond.Value(),
            .movementSpeed = _train->Speed.Value()};
}

// The levels are counted from the present one, with the present booster. Speed and the number of
// cars depend on the level alone.
auto AssemblyTrainWindowMediator::FiguresAfter(int levels) const -> Figures {
    const int level = _train->Level().Value() + levels;
    const float boost = _train->BoosterMultiplier.Value();
    // Uses the same share as CurrentFigures, so the gain is scaled with it: at a share of 0.5, a
    // total rising from 100 to 120 shows a gain of 10.
    return {.totalTransport = _train->GetTotalTransport(level, boost) * DeliveryShare(),
            .capacity = _train->GetCapacity(level, boost) * _train->GetNumCars(level),
            .loadingSpeed = _train->GetCapacityPerSecond(level, boost),
            .movementSpeed = _train->GetSpeed(level)};
}

void AssemblyCraneWindowMediator::SetMediatorData() {
    const AssemblyCraneWindowData& data = *_data.As<AssemblyCraneWindowData>();
    _crane = data.AssemblyCrane;
    Initialize(*_crane, data);

    const auto follow = [this](auto& figure) { _disposables += figure.Subscribe([this] { ShowFigures(); }); };
    follow(_crane->Speed);
    follow(_crane->CapacityOfOne);
    follow(_crane->CapacityPerSecond);
    follow(_crane->TotalTransport);
}

double AssemblyCraneWindowMediator::DeliveryShare() const {
    const AssemblySite* site = _crane->GetAssemblySite();
    return site ? site->VaultDeliveryShare() : 1;
}

// Capacity here is that of one carrier and is not multiplied by a count, unlike the bar's.
auto AssemblyCraneWindowMediator::CurrentFigures() const -> Figures {
    return {.totalTransport = _crane->TotalTransport.Value() * DeliveryShare(),
            .capacity = _crane->CapacityOfOne.Value(),
            .loadingSpeed = _crane->CapacityPerSecond.Value(),
            .movementSpeed = _crane->Speed.Value()};
}

auto AssemblyCraneWindowMediator::FiguresAfter(int levels) const -> Figures {
    const int level = _crane->Level().Value() + levels;
    const float boost = _crane->BoosterMultiplier.Value();
    // As for the bar, the delivery share of today is applied to the later level.
    return {.totalTransport = _crane->GetTotalTransport(level, boost) * DeliveryShare(),
            .capacity = _crane->GetCapacityOfOne(level, boost),
            .loadingSpeed = _crane->GetCapacityPerSecond(level, boost),
            .movementSpeed = _crane->GetSpeed(level)};
}
