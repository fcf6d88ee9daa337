#pragma once

#include "playtest/bot/Wishes.h"

// What a player with a head for figures would spend on.
namespace Investments {

// Cash per second, given that stages without a manager are tapped some of the time.
double Income(const AssemblyCompany& company);
// The purchases that raise the income, those first that make it grow fastest.
std::vector<Purchase> Ranked(const AssemblyCompany& company);
// While saving up for `goal`: what can be paid for now and brings the goal sooner all the same, since it pays for
// itself before the goal could have been had. The quickest to pay for itself first.
std::vector<Purchase> WhileSaving(const AssemblyCompany& company, const Purchase& goal);
// New stages and milestones, with their research, that cost next to nothing by now.
std::vector<Purchase> Trifles(const AssemblyCompany& company);
// The least that any level or stage costs.
double LowestPrice(const AssemblyCompany& company);

// The managers whom the cards and the research suffice to promote, the most useful first.
std::vector<Ref<ManagerConfig>> Promotions(const AssemblyCompany& company, const Wishes& wishes);

}  // namespace Investments
