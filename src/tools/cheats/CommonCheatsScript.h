#pragma once

#include "engine/core/async/Task.h"
#include "engine/scene/Component.h"
#include "tools/console/ConsoleCommands.h"

struct ConsoleRegisterCheatsGameEvent {
    // False when the commands were removed.
    bool Register = false;
};

struct ConsoleOpenedGameEvent {};

// Decides when the console may be used. It is hidden until a tester makes a gesture in the screen's corners (or holds
// its key for a second), and then locked until the password is typed. The device remembers both.
class CommonCheatsScript : public Component {
    REFLECTED(CommonCheatsScript);

    static void TryInstantiateDebugConsole();
    // Shows the buttons that add manager cards.
    static bool& DeveloperMode();

    void EnableConsole();
    void DisableConsole();
    void RegisterCommands();
    void UnregisterCommands();

private:
    void Start() override;
    void OnDestroy() override { UnregisterCommands(); }
    void OnApplicationQuit() override;

    Task<> StartConsoleTouchListener();
    Task<bool> WaitForGesture();
    void Password(const std::string& pass);

    // Played at each step of the gesture.
    std::string _gestureSound;
    CommandGroup _commands;
};

// A further set of commands, which comes and goes with the common ones.
class CheatsScriptBase : public Component {
    REFLECTED(CheatsScriptBase);

protected:
    virtual void AddCommands(CommandGroup& commands) = 0;

private:
    void Awake() override;

    CommandGroup _commands;
};
