#pragma once

class GameWindow;

// Drives the current engine. The game calls Run(); test drivers put the same steps together themselves.
namespace MainLoop {

// Makes SIGTERM, SIGINT and SIGHUP end Run() in order instead of killing the process.
void CatchQuitSignals();
// Runs and shows frames until the player quits and the last save is flushed.
void Run(GameWindow& window);

// One frame, without drawing.
void Step();
// Steps for as long as something holds the app (see Application::Hold).
void StepWhileHeld();
// Tells the game that it ends, and lets it finish saving.
void Finish();

}  // namespace MainLoop
