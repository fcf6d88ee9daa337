/*
 * Watches the pointer every update and asks the tester service to show the panel once the
 * configured corners have been touched in order. It waits for the core, copies the launcher
 * configuration and then subscribes to the update host. Each update handles F12, refreshes the
 * corner zones after a size change and passes a held pointer to TrackTouch. A new press starts the
 * sequence over, so progress does not carry from one drag to the next.
 */
#include "tools/tester/TesterGUILauncherService.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/Core.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::TesterGUI {

namespace {

void ShowPanel() {
    if (const Ref<ITesterGUIService> service = Core::GetService<ITesterGUIService>()) service->Show();
}

}  // namespace

DESCRIBE(TesterGUILauncherService) {}
DESCRIBE(OpenTesterGUIButton) { type.Base<Component>().Field("openOnStart", &OpenTesterGUIButton::openOnStart); }

TesterGUILauncherService::~TesterGUILauncherService() { EndLife(); }

void TesterGUILauncherService::OnInitialize() {
    if (Core::IsInitialized()) return OnCoreInitialized();
    _waitForCore = Core::InitializationSucceeded().Subscribe([this] { OnCoreInitialized(); });
}

void TesterGUILauncherService::OnCoreInitialized() {
    _waitForCore.Dispose();
    const std::shared_ptr<TesterGUIConfigNode> config = TesterGUIConfigNode::Get();
    _configuration = config->launcherConfiguration;
    // Returning here skips the update subscription as well, so with a sequence of two corners F12
    // does nothing either.
    if (_configuration.sequence.size() < 3) {
        EngineLog::Info("[TesterGUILauncherService] Not starting, sequence too short");
        return;
    }
    if (!config->generalConfiguration.disableTesterGUI) {
        if (const Ref<IUpdateHostService> host = Core::GetService<IUpdateHostService>())
            _update += host->Update.Subscribe([this] { OnUpdate(); });
    }
    _nextCorner = Expected(0);
}

void TesterGUILauncherService::OnDeinitialize() {
    _update.Clear();
    _waitForCore.Dispose();
}

// Entries outside 0 to 3 become None. The index must lie within the sequence, which the callers
// check before they ask.
ScreenCorner TesterGUILauncherService::Expected(int index) const {
    const int corner = _configuration.sequence.at(static_cast<std::size_t>(index));
    return corner >= 0 && corner <= 3 ? static_cast<ScreenCorner>(corner) : ScreenCorner::None;
}

// Each vector is the inner corner of its zone. With a corner size of 0.2 on a 1000 x 2000 screen,
// the top left zone is x up to 200 and y from 1600, the bottom right one x from 800 and y up to
// 400.
void TesterGUILauncherService::CalculateScreenCorners() {
    const float a = _configuration.cornerSize;
    const float b = 1 - a;
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    _vTopLeft = {a * width, b * height};
    _vBottomLeft = {a * width, a * height};
    _vTopRight = {b * width, b * height};
    _vBottomRight = {b * width, a * height};
}

ScreenCorner TesterGUILauncherService::CornerOf(Vector2 position) const {
    if (position.x <= _vTopLeft.x && position.y >= _vTopLeft.y) return ScreenCorner::TopLeft;
    if (position.x <= _vBottomLeft.x && position.y <= _vBottomLeft.y) return ScreenCorner::BottomLeft;
    if (position.x >= _vTopRight.x && position.y >= _vTopRight.y) return ScreenCorner::TopRight;
    if (position.x >= _vBottomRight.x && position.y <= _vBottomRight.y) return ScreenCorner::BottomRight;
    return ScreenCorner::None;
}

void TesterGUILauncherService::ResetTracking() {
    _currentSequenceIndex = 0;
    _nextCorner = _configuration.sequence.empty() ? ScreenCorner::None : Expected(0);
    _lastCorner = ScreenCorner::None;
}

void TesterGUILauncherService::OnUpdate() {
    if (Input::KeyDown(KeyCode::F12)) {
        Input::ConsumeKey(KeyCode::F12);
        ShowTesterGUI();
    }
    // A turned screen changes its size; the zones follow a frame later, once the new size has settled.
    if (_recomputeNextFrame) {
        _recomputeNextFrame = false;
        _orientation = Screen::Size();
        CalculateScreenCorners();
    } else if (Screen::Size() != _orientation) {
        // The initial {-1, -1} leads here on the first update, so the zones are computed on the
        // second.
        _orientation = Screen::Size();
        _recomputeNextFrame = true;
    }
    // The mouse counts as the first finger, so one path serves both.
    if (Input::PointerDown()) return ResetTracking();
    if (!Input::PointerHeld()) return;
    TrackTouch(Input::PointerPosition());
}

// Acts on changes of corner, not on frames. For a sequence A, B, C: entering A moves the index to
// 1, crossing the middle changes only _lastCorner, B moves it to 2, and C makes it 3, which equals
// the length and opens the panel.
void TesterGUILauncherService::TrackTouch(Vector2 position) {
    const ScreenCorner corner = CornerOf(position);
    if (_configuration.sequence.empty()) return;
    const int length = static_cast<int>(_configuration.sequence.size());
    // A finger resting in one corner counts once. A sequence that names the same corner twice in a
    // row needs the finger to leave it in between.
    if (_currentSequenceIndex >= length || corner == _lastCorner) return;
    _lastCorner = corner;
    if (corner == _nextCorner) {
        if (++_currentSequenceIndex < length) {
            _nextCorner = Expected(_currentSequenceIndex);
            return;
        }
        ShowTesterGUI();
        return ResetTracking();
    }
    if (corner == ScreenCorner::None) return;
    // The reset also clears _lastCorner, so a wrong corner that happens to be the first of the
    // sequence counts as a new start on the next update, if the finger is still there.
    ResetTracking();
}

void TesterGUILauncherService::ShowTesterGUI() { ShowPanel(); }

void OpenTesterGUIButton::Start() {
    if (const Ref<Button> button = Node().GetComponent<Button>())
        Keep(button->OnClick().Subscribe([this] { OnButtonClick(); }));
    // Does not depend on the button: an object without one can still open the panel at start.
    if (openOnStart) OnButtonClick();
}

void OpenTesterGUIButton::OnButtonClick() { ShowPanel(); }

}  // namespace Helvanta::TesterGUI
