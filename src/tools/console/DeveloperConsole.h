#pragma once

#include "engine/core/rx/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "tools/DebugConsoleSettings.h"

class Text;

// The log and a command line over the running game. It reads the keyboard itself, so it works while the game's
// interface is switched off: Return runs the line, Tab completes it, the wheel scrolls.
class DeveloperConsole : public Component {
    REFLECTED(DeveloperConsole);

    // Stands in for every gesture of several fingers.
    static constexpr KeyCode GestureKey = KeyCode::F12;

    // Empty until the loading scene has made it.
    static Ref<DeveloperConsole> Instance();

    bool IsOpen() const;
    void SetOpen(bool open);
    // Runs a line and logs what went wrong, if anything.
    void Submit(const std::string& line);

    DeveloperConsoleOptions Options;
    Event<> Opening;
    Event<> Closing;

private:
    void Awake() override;
    void Update() override;
    bool GestureMade();
    void ReadKeys();
    void Redraw();

    Ref<SceneObject> _panel;
    Ref<Text> _log;
    Ref<Text> _suggestions;
    Ref<Text> _input;
    int _visibleLines = 24;

    std::string _typed;
    int _scrolledBack = 0;
    bool _changed = false;
    // How long, or how far down, the fingers of the opening gesture have been on the screen.
    float _gestureProgress = 0;
};
