#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/Screen.h"

// There is no display, or no OpenGL ES 3. The message is for the player.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window and its GL context. It passes what happens to it on to Screen, Input and Application.
// It must outlive the engine, whose textures and buffers live in that context.
class GameWindow {
public:
    struct Options {
        std::string title;
        int width = Screen::DefaultWidth;
        int height = Screen::DefaultHeight;
        // Draws into memory, with or without a display.
        bool offscreen = false;
    };

    // Throws WindowUnavailable.
    explicit GameWindow(const Options& options);
    ~GameWindow();

    // Whether there is one, and so whether anything can be drawn.
    static bool IsOpen();

    // Handles the pending events, and applies the game's wishes such as vertical sync.
    void Poll();
    // Sleeps until there is an event to poll, or a short while has passed.
    void WaitForEvent();
    // Shows what has been drawn.
    void Present();
    // Returns once GL has done all it was asked to.
    void FinishDrawing();

private:
    struct Native;
    std::unique_ptr<Native> _native;
};
