/*
 * Keeps TotalIncome at the smallest of three incomes, recomputing it from their current values
 * when one reports a change.
 */
#include "economy/site/TotalIncomeWrapper.h"

TotalIncomeWrapper::TotalIncomeWrapper(Income craneIncome, Income trainIncome, std::vector<Income> linesIncome)
    : CraneIncome(std::move(craneIncome)), TrainIncome(std::move(trainIncome)), LinesIncome(std::move(linesIncome)) {
    // The handler holds `this`. _disposables is declared last, so it is destroyed before the
    // properties that the handler reads.
    const auto refresh = [this] { RefreshTotalIncome(); };
    for (const Income& line : LinesIncome) _disposables += line.Changes().Subscribe(refresh);
    _disposables += CraneIncome.Changes().Subscribe(refresh);
    _disposables += TrainIncome.Subscribe(refresh);
}

BigValue TotalIncomeWrapper::GetAssemblyLinesIncome() const {
    BigValue sum;
    for (const Income& line : LinesIncome) sum += line.Value();
    return sum;
}

// Crane 50, train 30 and lines of 10 and 15 give min(50, 30, 25) = 25.
void TotalIncomeWrapper::RefreshTotalIncome() {
    TotalIncome.SetValue(
        BigValue::Min(BigValue::Min(CraneIncome.Value(), TrainIncome.Value()), GetAssemblyLinesIncome()));
}
