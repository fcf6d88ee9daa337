/*
 * Adds a time warp reward and two display flags to the shared earnings data.
 */
#pragma once

#include "windows/earnings/DoubleTimeWarpIncomeWindow.h"
#include "windows/earnings/EarningsMediator.h"

struct DoubleTimeWarpIncomeMediatorData : EarningsData {
    using EarningsData::EarningsData;

    /* Must be set before the window is filled, which takes the time and the picture from it. */
    std::shared_ptr<const TimeWarpReward> Reward;
    bool IsInReview = false;
    bool IsDoubleIncome = false;
};

class DoubleTimeWarpIncomeMediator
    : public Mediator<DoubleTimeWarpIncomeMediatorData, DoubleTimeWarpIncomeWindow, EarningsMediatorBase> {
    void SetMediatorData() override;
};
