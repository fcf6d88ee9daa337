/*
 * Gathers the commands of each topic into one group, and answers the two questions the commands
 * share: which company is played, and whether the game is ready.
 */
#include "tools/cheats/Cheats.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"

void Cheats::AddAll(CommandGroup& commands) {
    AddBackend(commands);
    AddEconomy(commands);
    AddEvents(commands);
    AddFlow(commands);
    AddObjectives(commands);
    AddInterface(commands);
    AddRewards(commands);
    AddSeason(commands);
    AddStore(commands);
    AddWheel(commands);
}

AssemblyCompany& Cheats::Company() { return *Systems::Find<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

// A missing game flow system counts as not ready, so a command can ask this before it calls
// Company().
bool Cheats::IsReady() {
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    return flow && flow->CurrentGameState() == GameStateEnum::READY;
}
