/*
 * Controls access to the developer console. Start creates the console if needed, hooks its opening
 * and closing, and then either enables it at once or waits for the corner gesture. EnableConsole
 * offers the Password command alone until the password is known on the device, after which
 * RegisterCommands fills the group. A ConsoleRegisterCheatsGameEvent tells the CheatsScriptBase
 * components to add or drop their own commands at the same moments.
 */
#include "tools/cheats/CommonCheatsScript.h"

#include "config/DebugSettings.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "tools/cheats/Cheats.h"
#include "tools/console/DeveloperConsole.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr float CornerSize = 0.3f;
constexpr double HoldSeconds = 1;
constexpr double SecondPairSeconds = 5;
// Beside the save and not in it: it belongs to the device.
constexpr const char* PasswordEnteredKey = "CheatsPasswordEntered";

// Touches are scaled to 0..1 with y growing upwards, and a corner is the outer 0.3 of both axes.
// On a 2000 by 1000 screen a touch at (1700, 900) gives (0.85, 0.9), which is 0.15 and 0.1 from
// the edges: top right.
bool TouchesCorner(bool right, bool top) {
    return std::ranges::any_of(Input::Touches(), [&](const Touch& touch) {
        const Vector2 place = touch.position / Vector2(Screen::Width(), Screen::Height());
        return (right ? 1 - place.x : place.x) < CornerSize && (top ? 1 - place.y : place.y) < CornerSize;
    });
}

// Falling is top left with bottom right, rising is bottom left with top right. The corners do not
// overlap, so it takes two touches; the held key stands for either diagonal.
bool TouchesDiagonal(bool rising) {
    return Input::KeyHeld(DeveloperConsole::GestureKey) ||
           (TouchesCorner(false, !rising) && TouchesCorner(true, rising));
}

void SetConsoleOptions(ConsoleGesture gesture, bool openOnException) {
    DeveloperConsoleOptions& options = GameSettings::GetSetting<DebugConsoleSettings>()->ConsoleSettings;
    options.OpeningGesture = gesture;
    options.OpenOnException = openOnException;
    if (const Ref<DeveloperConsole> console = DeveloperConsole::Instance()) console->Options = options;
}

void SetEventSystemsEnabled(bool enabled) { Engine::Get<EventSystem>().SetEnabled(enabled); }
bool IsOpenToAll() { return GameSettings::GetSetting<DebugSettings>()->enableConsoleOnStart; }

}  // namespace

DESCRIBE(CommonCheatsScript) { type.Base<Component>().Field("_gestureSound", &CommonCheatsScript::_gestureSound); }
DESCRIBE(CheatsScriptBase) { type.Base<Component>(); }

bool& CommonCheatsScript::DeveloperMode() {
    struct Mode {
        bool on = false;
    };
    // Mode is local to this function, so the engine's instance of it can be reached only through
    // here. It starts off, and callers switch it through the reference.
    return Engine::Get<Mode>().on;
}

void CommonCheatsScript::TryInstantiateDebugConsole() {
    if (DeveloperConsole::Instance()) return;
    GameSettings::GetSetting<DebugConsoleSettings>()->DebugConsolePrefab.Instantiate()->KeepAcrossScenes();
}

void CommonCheatsScript::Start() {
    // Has to come first: the subscriptions below dereference the instance.
    TryInstantiateDebugConsole();
    Keep(DeveloperConsole::Instance()->Opening.Subscribe([] {
        EventsManager::SetEnableDevelopmentExceptions(true);
        EventsManager::SendEvent<ConsoleOpenedGameEvent>();
        SetEventSystemsEnabled(false);
    }));
    Keep(DeveloperConsole::Instance()->Closing.Subscribe([] { SetEventSystemsEnabled(true); }));

    if (IsOpenToAll() || Systems::Get<SaveSystem>()->KeyExists(PrefsKeysEnum::CheatsEnabled)) return EnableConsole();
    DisableConsole();
    StartConsoleTouchListener().Forget();
}

void CommonCheatsScript::OnApplicationQuit() { SetConsoleOptions(ConsoleGesture::None, false); }

void CommonCheatsScript::EnableConsole() {
    // Saved so that the next Start goes straight to this method instead of waiting for the
    // gesture.
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::CheatsEnabled, PrefsTypeEnum::Setting, 1);
    BridgeLog::Log("Cheat console enabled", LogMessageType::GAME_FLOW);
    SetConsoleOptions(ConsoleGesture::HoldThreeFingers, true);
    if (IsOpenToAll() || Engine::Get<KeyValueStore>().GetInt(PasswordEnteredKey, 0) == 1) return RegisterCommands();

    ConsoleCommand password =
        ConsoleCommand::From("Password", std::function([this](const std::string& pass) { Password(pass); }));
    password.secret = true;
    _commands.Add(std::move(password));
}

void CommonCheatsScript::DisableConsole() {
    BridgeLog::Log("Cheat console disabled", LogMessageType::GAME_FLOW);
    UnregisterCommands();
    SetConsoleOptions(ConsoleGesture::None, false);
}

void CommonCheatsScript::RegisterCommands() {
    // Drops the Password command, and keeps a second call from adding the commands twice.
    _commands.Clear();
    Cheats::AddAll(_commands);
    EventsManager::SendEvent(ConsoleRegisterCheatsGameEvent{.Register = true});
}

void CommonCheatsScript::UnregisterCommands() {
    _commands.Clear();
    // OnDestroy also leads here. This script's own commands are cleared in any case, but no event
    // is sent while the game is going down.
    if (!Systems::ApplicationIsQuitting() && !Engine::IsShuttingDown())
        EventsManager::SendEvent(ConsoleRegisterCheatsGameEvent{.Register = false});
}

Task<> CommonCheatsScript::StartConsoleTouchListener() {
    while (!co_await WaitForGesture()) co_await NextFrame();
    EnableConsole();
}

Task<bool> CommonCheatsScript::WaitForGesture() {
    co_await WaitUntil([] { return TouchesDiagonal(false); });
    // Counts as lifted below two touches with the key up; fingers that slide out of the corners do
    // not cancel the hold.
    const Task<> lifted =
        WaitUntil([] { return Input::TouchCount() < 2 && !Input::KeyHeld(DeveloperConsole::GestureKey); });
    // WhenAny gives the index of the task that finished first: 0 means lifted before the second
    // was over, and the listener starts again.
    if (co_await WhenAny(lifted, Delay(HoldSeconds)) == 0) co_return false;
    Systems::Get<BrintAudioSystem>()->Play(_gestureSound);
    // Here 0 is the timeout: the other diagonal has to come within five seconds. A key still held
    // satisfies it at once.
    if (co_await WhenAny(Delay(SecondPairSeconds), WaitUntil([] { return TouchesDiagonal(true); })) == 0)
        co_return false;
    Systems::Get<BrintAudioSystem>()->Play(_gestureSound);
    co_return true;
}

void CommonCheatsScript::Password(const std::string& pass) {
    if (pass != GameSettings::GetSetting<DebugConsoleSettings>()->Password) return;
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    store.SetInt(PasswordEnteredKey, 1);
    // A failed write is ignored: the commands still appear now, but the password may be asked for
    // again after a restart.
    std::ignore = store.Flush();
    RegisterCommands();
}

void CheatsScriptBase::Awake() {
    Node().KeepAcrossScenes();
    Keep(
        EventsManager::AddListener<ConsoleRegisterCheatsGameEvent>([this](const ConsoleRegisterCheatsGameEvent& event) {
            // Cleared on both kinds of event, so repeated registrations do not pile up.
            _commands.Clear();
            if (event.Register) AddCommands(_commands);
        }));
}
