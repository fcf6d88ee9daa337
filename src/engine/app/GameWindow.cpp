#include "engine/app/GameWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"

namespace {

[[noreturn]] void Fail(std::string_view reason) {
    throw WindowUnavailable(std::string(reason) + " (" + SDL_GetError() + ").");
}

bool NamesADisplay() {
    return SDL_GetHint(SDL_HINT_VIDEODRIVER) || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

// Without a display SDL falls back to drawing into memory, which would leave a game running that nobody can see.
bool FellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy");
}

void StartVideo(bool offscreen) {
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!NamesADisplay() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || FellBackToNoDisplay())
        throw WindowUnavailable("There is no display to open the game's window on.");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // The world is drawn with its depth into a buffer of its own and copied onto the screen, over which only flat
    // layers go: a depth buffer the size of the window would be two megabytes that nothing reads.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Mesa's drivers never free what they allocate once per process, so each unloading would turn that into a leak.
void KeepDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            if (std::string_view(library->dlpi_name).ends_with("_dri.so"))
                static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// A software renderer takes and frees a few megabytes in each draw call. Handing them back to the system every time
// costs a quarter of the frame.
void KeepScratchMemory() {
    constexpr int Megabyte = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 2 * Megabyte);
    mallopt(M_TRIM_THRESHOLD, 8 * Megabyte);
}

// A laptop's desktop may be lower than the window would be.
GameWindow::Options FitToDesktop(GameWindow::Options options) {
    constexpr int TitleBarHeight = 40;
    SDL_Rect desktop;
    if (options.offscreen || SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.h >= options.height)
        return options;
    const int height = desktop.h - TitleBarHeight;
    options.width = options.width * height / options.height;
    options.height = height;
    return options;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: Application::NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: Application::NotifyPause(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
        default: break;
    }
}

// From fractions of the window, counted from its top left.
Vector2 ToScreen(Vector2 fraction) {
    const Vector2 framebuffer(Screen::FramebufferWidth(), Screen::FramebufferHeight());
    return Vector2(fraction.x, 1 - fraction.y) * framebuffer - Screen::Viewport().Min();
}

void HandleFinger(const SDL_TouchFingerEvent& event) {
    // A touchpad's fingers move the mouse, not the game.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const int finger = static_cast<int>(event.fingerId & INT32_MAX);
    const auto queue = event.type == SDL_FINGERDOWN ? Input::QueuePress
                       : event.type == SDL_FINGERUP ? Input::QueueRelease
                                                    : Input::QueueMove;
    queue(finger, ToScreen({event.x, event.y}));
}

void HandleEvent(const SDL_Event& event, Vector2 windowSize) {
    const auto mouseAt = [&](int x, int y) { return ToScreen((Vector2(x, y) + 0.5f) / windowSize); };
    switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        case SDL_MOUSEMOTION: Input::QueueMove(Input::MouseFinger, mouseAt(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const auto queue = event.type == SDL_MOUSEBUTTONDOWN ? Input::QueuePress : Input::QueueRelease;
                queue(Input::MouseFinger, mouseAt(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: Input::QueueWheel(event.wheel.preciseY); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = ParseKeyCode(SDL_GetKeyName(event.key.keysym.sym)))
                Input::QueueKey(*key, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: Input::QueueText(event.text.text); break;
        default: break;
    }
}

}  // namespace

struct GameWindow::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::optional<int> vSyncCount;

    ~Native() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

GameWindow::GameWindow(const Options& wanted) : _native(std::make_unique<Native>()) {
    constexpr std::string_view NoGl = "The game needs OpenGL ES 3.0, which this display's driver does not offer";
    StartVideo(wanted.offscreen);
    const Options options = FitToDesktop(wanted);
    _native->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_native->window) Fail(NoGl);
    _native->context = SDL_GL_CreateContext(_native->window);
    if (!_native->context) Fail(NoGl);
    KeepDriversLoaded();
    KeepScratchMemory();
    if (!options.offscreen) SDL_SetWindowMinimumSize(_native->window, options.width / 3, options.height / 3);
}

GameWindow::~GameWindow() = default;

void GameWindow::Poll() {
    SDL_PumpEvents();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_native->window, &width, &height);
    Screen::SetFramebufferSize(width, height);

    SDL_GetWindowSize(_native->window, &width, &height);
    for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event, {width, height});

    if (std::exchange(_native->vSyncCount, Application::VSyncCount()) != Application::VSyncCount())
        SDL_GL_SetSwapInterval(Application::VSyncCount());
    Screen::NeverSleeps() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void GameWindow::WaitForEvent() { SDL_WaitEventTimeout(nullptr, 200); }
bool GameWindow::IsOpen() { return SDL_GL_GetCurrentContext() != nullptr; }

void GameWindow::Present() { SDL_GL_SwapWindow(_native->window); }
void GameWindow::FinishDrawing() { glFinish(); }

// On a desktop without a session bus, SDL's attempt to reach one leaks a buffer inside D-Bus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1"; }
