#pragma once

// Puts the folders together into the game. Both need a running engine.
namespace Game {

// Makes every class that content names known to the engine.
void RegisterTypes();
// Registers the types and loads the first scene.
void Start();

}  // namespace Game
