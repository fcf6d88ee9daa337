#pragma once

#include "tools/console/ConsoleCommands.h"

class AssemblyCompany;

// The testers' commands, one source per topic.
namespace Cheats {

void AddAll(CommandGroup& commands);

void AddBackend(CommandGroup& commands);
void AddEconomy(CommandGroup& commands);
void AddEvents(CommandGroup& commands);
void AddFlow(CommandGroup& commands);
void AddObjectives(CommandGroup& commands);
void AddInterface(CommandGroup& commands);
void AddRewards(CommandGroup& commands);
void AddSeason(CommandGroup& commands);
void AddStore(CommandGroup& commands);
void AddWheel(CommandGroup& commands);

// The company being played; throws while there is none.
AssemblyCompany& Company();
// Whether the game has loaded and is being played: the commands that change what the HUD shows wait for it.
bool IsReady();

}  // namespace Cheats
