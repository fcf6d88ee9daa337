#pragma once

#include "engine/core/async/Task.h"

class AssemblyCompany;

// What the player is given and shown for the rank just completed.
namespace RankUpReward {

// Call it when the company has its new rank. Grants the reward and queues its animations; false if there is none.
bool TryClaim(AssemblyCompany& company);
// Ends when those animations have, and the player has answered the request for a rating that may follow them.
Task<> WaitForCelebration(int newRank);

}  // namespace RankUpReward
