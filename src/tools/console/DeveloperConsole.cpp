/*
 * Draws the log and a command line over the game and runs what is typed. Every frame Update looks
 * for the opening gesture; while the console is open it also reads the keys and redraws if
 * something has changed. New log lines, typing and scrolling only set the _changed flag, so the
 * texts are built at most once a frame. Submitted lines go to ConsoleCommands, and their echo
 * comes back through the log history.
 */
#include "tools/console/DeveloperConsole.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tools/console/ConsoleCommands.h"
#include "tools/support/LogHistory.h"

namespace {

constexpr float HoldSeconds = 1;
// As a share of the screen's height.
constexpr float SwipeLength = 0.25f;
constexpr std::size_t MostSuggestions = 6;
constexpr std::size_t LongestLine = 110;

struct CurrentConsole {
    Ref<DeveloperConsole> console;
};

std::string Coloured(const LogHistory::Line& line) {
    // Indexed by the log level, so the order and number of colours have to follow LogLevel.
    constexpr std::array colours{"#d8d0ff", "#ffdc4a", "#ff7070"};
    // Only the first line of a message is shown, cut at 110 characters. Without a line break find
    // gives npos, and the limit alone decides.
    return fmt::format("<color={}>{}</color>\n", colours[static_cast<std::size_t>(line.level)],
                       line.text.substr(0, std::min(line.text.find('\n'), LongestLine)));
}

}  // namespace

DESCRIBE(DeveloperConsole) {
    type.Base<Component>()
        .Field("_panel", &DeveloperConsole::_panel)
        .Field("_log", &DeveloperConsole::_log)
        .Field("_suggestions", &DeveloperConsole::_suggestions)
        .Field("_input", &DeveloperConsole::_input)
        .Field("_visibleLines", &DeveloperConsole::_visibleLines);
}

Ref<DeveloperConsole> DeveloperConsole::Instance() { return Engine::Get<CurrentConsole>().console; }
bool DeveloperConsole::IsOpen() const { return _panel->ActiveSelf(); }

void DeveloperConsole::SetOpen(bool open) {
    // Ensures that Opening and Closing are raised only on a real change.
    if (open == IsOpen()) return;
    // Raised before the panel is switched, so a handler that asks IsOpen still gets the old state.
    open ? Opening() : Closing();
    _panel->SetActive(open);
    _changed = true;
}

void DeveloperConsole::Submit(const std::string& line) {
    // Masked before it is logged, because the arguments of a secret command must not reach the
    // log.
    EngineLog::Info("> " + ConsoleCommands::Current().Masked(line));
    Guarded("Console", [&] { ConsoleCommands::Current().Execute(line); });
}

void DeveloperConsole::Awake() {
    Engine::Get<CurrentConsole>().console = this;
    Keep(Engine::Get<LogHistory>().OnLine.Subscribe([this](const LogHistory::Line& line) {
        _changed = true;
        if (line.level == LogLevel::Error && Options.OpenOnException) SetOpen(true);
    }));
}

void DeveloperConsole::Update() {
    // Looked for while closed too, or the console could not be opened. With ConsoleGesture::None
    // the check is skipped entirely, F12 included.
    if (Options.OpeningGesture != ConsoleGesture::None && GestureMade()) SetOpen(!IsOpen());
    if (!IsOpen()) return;
    ReadKeys();
    if (std::exchange(_changed, false)) Redraw();
}

bool DeveloperConsole::GestureMade() {
    const bool holding = Options.OpeningGesture == ConsoleGesture::HoldThreeFingers;
    const float before = _gestureProgress;
    // Any other number of fingers starts the gesture over.
    if (Input::TouchCount() != (holding ? 3 : 2)) {
        _gestureProgress = 0;
    } else if (holding) {
        // Unscaled time lets the hold count even while the game's time is stopped.
        _gestureProgress += Time::UnscaledDeltaTime() / HoldSeconds;
    } else {
        // A downward move has a negative y, hence the subtraction. On a screen 2000 high the swipe
        // needs 500, so a step of -50 adds 0.1.
        _gestureProgress -= Input::Touches()[0].deltaPosition.y / (SwipeLength * static_cast<float>(Screen::Height()));
    }
    // True only in the frame that crosses 1, so fingers that stay down after a hold do not toggle
    // the console again.
    return Input::KeyDown(GestureKey) || (before < 1 && _gestureProgress >= 1);
}

void DeveloperConsole::ReadKeys() {
    const std::string before = _typed;
    _typed += Input::TypedText();
    if (Input::KeyRepeated(KeyCode::Backspace) && !_typed.empty()) _typed.pop_back();
    if (Input::KeyDown(KeyCode::Tab)) {
        // Takes the first match alphabetically. Once a blank has been typed nothing matches, as no
        // name contains one, so Tab leaves arguments alone.
        if (const auto matches = ConsoleCommands::Current().Suggest(_typed); !matches.empty())
            _typed = matches[0]->name + " ";
    }
    if (Input::KeyDown(KeyCode::Return)) Submit(std::exchange(_typed, ""));
    // Three lines for each wheel step. Only the lower end is limited here; Redraw limits the upper
    // one, where the number of lines is known.
    _scrolledBack = std::max(0, _scrolledBack + Math::RoundToInt(3 * Input::WheelSteps()));
    _changed |= _typed != before || Input::WheelSteps() != 0;
}

void DeveloperConsole::Redraw() {
    const auto& lines = Engine::Get<LogHistory>().Lines();
    const int count = static_cast<int>(lines.size());
    // With 100 lines and 24 visible, scrolling stops at 76, where the oldest line is at the top.
    _scrolledBack = std::min(_scrolledBack, std::max(0, count - _visibleLines));
    std::string log;
    // With 100 lines, 24 visible and 10 scrolled back, this shows indices 66 to 89.
    for (int i = std::max(0, count - _scrolledBack - _visibleLines); i < count - _scrolledBack; ++i)
        log += Coloured(lines[i]);
    _log->SetText(log);

    const ConsoleCommands& commands = ConsoleCommands::Current();
    // Only the first word is matched, so the usage stays in view while arguments are typed.
    std::vector<const ConsoleCommand*> matches = commands.Suggest(_typed.substr(0, _typed.find(' ')));
    // The smaller size is taken because resize would otherwise fill a short list with null
    // pointers.
    matches.resize(std::min(matches.size(), MostSuggestions));
    std::string suggestions;
    for (const ConsoleCommand* command : matches) suggestions += command->Usage() + "  " + command->description + "\n";
    _suggestions->SetText(suggestions);
    _input->SetText("> " + commands.Masked(_typed) + "_");
}
