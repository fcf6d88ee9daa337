#pragma once

#include "framework/values/BigValue.h"

// How much of what the waiters and the guards should carry does reach the vault, as a running average over about a
// minute. Their figures leave out much of what holds the machines up once the tables are full: the queue at the bar,
// the turns, one guard loading at a time. What is really earned is their figure times this share.
class DeliveryRecord {
public:
    static constexpr float AveragingSeconds = 60;

    // Once a tick: what should have been carried, per second, over the time that passed.
    void Tick(BigValue expectedPerSecond, float seconds);
    void Delivered(BigValue cargo) { _delivered += cargo.mainValue; }
    // What arrived over what was expected; until anything is expected, 1 or what was restored. It can pass 1 for a
    // while after the lines have slowed down, while the carriers empty the tables.
    double Efficiency() const;
    void Clear();
    // Starts again from an efficiency kept from before, as measured with the same levels: after a load the figures
    // are right at once instead of taking minutes to come back. One that makes no sense counts as 1.
    void Restore(double efficiency);

private:
    // Sums that fade with the averaging time.
    double _expected = 0;
    double _delivered = 0;
    double _start = 1;
};
