#pragma once

class GameWindow;

// Drives the current engine. The game calls Run(); test drivers put the same steps together themselves.
namespace MainLoop {

// Makes SIGTERM, SIGINT and SIGHUP end Run() in order instead of killing the process.
void CatchQuitSignals();
// Runs and shows frames until the player quits and the last save is flushed.
void Run(GameWindow& window);

// One frame, without drawing. On a simulated clock it first waits for the workers (see WaitForWorkers).
void Step();
// On a simulated clock, waits for whatever the workers and the network still have in hand, so that a run does not
// depend on how fast they are.
void WaitForWorkers();
// Steps for as long as something holds the app (see Application::Hold).
void StepWhileHeld();
// Tells the game that it ends, and lets it finish saving.
void Finish();

}  // namespace MainLoop
