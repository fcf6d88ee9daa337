/*
 * Keeps the sizes of the window's framebuffer and of the portrait screen within it, in one state
 * object that the engine hands out. SetFramebufferSize derives the screen from the window;
 * Viewport then centres it, and the other getters answer from the same state, so a change shows in
 * the next call.
 */
#include "engine/app/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace {

// Width over height: from the slimmest phone to a tablet, the screen fills the window.
constexpr float SlimmestShape = 9.0f / 21;
constexpr float WidestShape = 3.0f / 4;
constexpr float DesignedShape = static_cast<float>(Screen::DefaultWidth) / Screen::DefaultHeight;
constexpr float PhoneHeightInInches = 4.8f;

struct ScreenState {
    int framebufferWidth = Screen::DefaultWidth;
    int framebufferHeight = Screen::DefaultHeight;
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    int topInset = 0;
    int bottomInset = 0;
    bool neverSleep = false;
};

ScreenState& State() { return Engine::Get<ScreenState>(); }

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
Vector2 Screen::Size() { return {Width(), Height()}; }
float Screen::Dpi() { return Size().y / PhoneHeightInInches; }
int Screen::FramebufferWidth() { return State().framebufferWidth; }
int Screen::FramebufferHeight() { return State().framebufferHeight; }
bool Screen::NeverSleeps() { return State().neverSleep; }
void Screen::SetNeverSleep(bool neverSleep) { State().neverSleep = neverSleep; }

// The y axis points up, so the bottom inset raises the lower corner and the top inset lowers the
// upper one.
Rect Screen::SafeArea() { return Rect::FromCorners({0, State().bottomInset}, {Width(), Height() - State().topInset}); }

Rect Screen::Viewport() {
    const Vector2 corner((FramebufferWidth() - Width()) / 2, (FramebufferHeight() - Height()) / 2);
    return Rect::FromCorners(corner, corner + Size());
}

// A window of 1600x960 is too wide, so the screen becomes 540x960 with its corner at (530, 0). One
// of 900x2400 is too slim and gets 900x2100 at (0, 150). The lower bound of 1 keeps a minimised
// window from giving a size of 0.
void Screen::SetFramebufferSize(int width, int height) {
    ScreenState& state = State();
    state.width = state.framebufferWidth = std::max(width, 1);
    state.height = state.framebufferHeight = std::max(height, 1);
    const Vector2 size = Size();
    if (size.x > size.y * WidestShape)
        state.width = std::max(Math::RoundToInt(size.y * DesignedShape), 1);
    else if (size.x < size.y * SlimmestShape)
        state.height = Math::RoundToInt(size.x / SlimmestShape);
}

void Screen::SetNotchInsets(int top, int bottom) {
    State().topInset = top;
    State().bottomInset = bottom;
}
