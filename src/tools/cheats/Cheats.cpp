#include "tools/cheats/Cheats.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"

void Cheats::AddAll(CommandGroup& commands) {
    AddCamera(commands);
    AddEconomy(commands);
    AddEvents(commands);
    AddFlow(commands);
    AddObjectives(commands);
    AddInterface(commands);
    AddRewards(commands);
    AddStore(commands);
    AddWheel(commands);
}

AssemblyCompany& Cheats::Company() { return *Systems::Find<AssemblySiteSystem>()->CurrentAssemblyCompany(); }
