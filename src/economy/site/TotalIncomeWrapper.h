#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "framework/values/ReactiveBigValue.h"

// The income per second that the HUD shows: the least of what the lines earn, the train carries and the cranes ship.
class TotalIncomeWrapper : public Object {
public:
    using Income = ReadOnlyReactiveProperty<BigValue>;

    TotalIncomeWrapper(Income craneIncome, Income trainIncome, std::vector<Income> linesIncome);

    BigValue GetAssemblyLinesIncome() const;

    ReactiveBigValue TotalIncome;
    const Income CraneIncome;
    const Income TrainIncome;
    const std::vector<Income> LinesIncome;

private:
    void RefreshTotalIncome();

    DisposableGroup _disposables;
};
