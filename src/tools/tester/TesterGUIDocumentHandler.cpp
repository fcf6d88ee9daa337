/*
 * Keeps one handler in an engine-wide slot and lets it load, show and hide the panel's layout. A
 * show closes the console, runs CheckDocument until that has succeeded once, activates the layout
 * and passes it to the tester service, which then marks itself visible. Hiding deactivates the
 * layout but keeps it for the next show. Escape goes through the service where there is one, so
 * that its state and the handler's change together.
 */
#include "tools/tester/TesterGUIDocumentHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "sdk/core/Core.h"
#include "sdk/tester/TesterGUIContracts.h"
#include "tools/console/DeveloperConsole.h"
#include "tools/tester/TesterGUIConfigNode.h"

namespace Helvanta::TesterGUI {

namespace {

struct Registered {
    Ref<TesterGUIDocumentHandler> handler;
};

// The size that the game's windows are laid out for; the panel's DPI scales it.
constexpr Vector2 ReferenceResolution{1080, 1920};

}  // namespace

DESCRIBE(TesterPanelSettings) {
    type.Base<Component>()
        .Field("referenceDpi", &TesterPanelSettings::referenceDpi)
        .Field("sortingOrder", &TesterPanelSettings::sortingOrder);
}

DESCRIBE(TesterGUIDocumentHandler) {
    type.Base<Component>().Field("showOnStart", &TesterGUIDocumentHandler::showOnStart);
}

Ref<TesterGUIDocumentHandler> TesterGUIDocumentHandler::Instance() {
    if (const Ref<TesterGUIDocumentHandler>& handler = Engine::Get<Registered>().handler) return handler;
    return FindOrCreateDocument();
}

Ref<TesterGUIDocumentHandler> TesterGUIDocumentHandler::FindOrCreateDocument() {
    Ref<TesterGUIDocumentHandler>& handler = Engine::Get<Registered>().handler;
    if (handler) return handler;
    handler = Scene::FindFirst<TesterGUIDocumentHandler>(true);
    if (handler) return handler;
    const Ref<SceneObject> object = SceneObject::Create(std::string(ObjectName));
    object->KeepAcrossScenes();
    // Filling the slot here agrees with Start, which accepts a slot that already holds this same
    // handler.
    handler = object->AddComponent<TesterGUIDocumentHandler>();
    return handler;
}

void TesterGUIDocumentHandler::ShowStatic() {
    if (!Instance()->ShowUIDocument()) EngineLog::Error("[TesterGUI] Could not show UI Document.");
}

void TesterGUIDocumentHandler::HideStatic() { Instance()->HideUIDocument(); }

void TesterGUIDocumentHandler::Start() {
    Ref<TesterGUIDocumentHandler>& registered = Engine::Get<Registered>().handler;
    if (!registered) {
        registered = this;
    } else if (registered != this) {
        // Another handler holds the slot, so this one removes itself and returns before
        // showOnStart can open a second panel.
        return DestroyComponent();
    }
    if (showOnStart) ShowUIDocument();
}

void TesterGUIDocumentHandler::OnDestroy() {
    // A duplicate that removes itself in Start also ends here; the comparison keeps it from
    // clearing the slot of the handler that stays.
    if (Engine::Get<Registered>().handler == this) Engine::Get<Registered>().handler = {};
}

bool TesterGUIDocumentHandler::CheckDocument() {
    if (_wasChecked) return _isDocumentValid;
    const std::shared_ptr<TesterGUIConfigNode> config = TesterGUIConfigNode::Get();
    const DisplayConfiguration& display = config->displayConfiguration;
    // Layout and settings are guarded separately because a failure leaves _wasChecked false: the
    // next show tries again, and a layout that did load is not instantiated twice.
    if (!_doc) {
        try {
            _doc = Template<>("tools/" + display.uxmlFileName).Instantiate(&Node());
            _doc->SetActive(false);
        } catch (const std::exception&) {
            EngineLog::Error("[TesterGUIDocumentHandler:CheckDocument] Failed to load UXML Layout.");
            return false;
        }
    }
    if (!_hasPanelSettings) {
        try {
            const Template<TesterPanelSettings> settings("tools/" + display.panelSettingsFileName);
            // The dpi comes from the settings template, the sorting order from the display
            // configuration.
            _panelSettings = {settings->referenceDpi, static_cast<int>(display.sortingOrder)};
            _hasPanelSettings = true;
        } catch (const std::exception&) {
            EngineLog::Info("[TesterGUIDocumentHandler:CheckDocument] Failed to load panel settings.");
            return false;
        }
    }
    if (const Ref<Canvas> canvas = _doc->GetComponent<Canvas>()) canvas->SetSortingOrder(_panelSettings.sortingOrder);
    // Comes after both loads, since SetReferenceDpi does nothing without settings and reaches the
    // canvas through _doc.
    SetReferenceDpi(_panelSettings.referenceDpi);
    _wasChecked = true;
    return true;
}

void TesterGUIDocumentHandler::SetReferenceDpi(float dpi) {
    // A dpi of zero would divide by zero below, so zero and negative values leave the current
    // scale as it is.
    if (!_hasPanelSettings || dpi <= 0) return;
    _panelSettings.referenceDpi = dpi;
    // The resolution shrinks as the dpi grows: 160 keeps 1080 x 1920, 320 gives 540 x 960.
    if (const Ref<Canvas> canvas = _doc ? _doc->GetComponent<Canvas>() : Ref<Canvas>())
        canvas->SetReferenceResolution(ReferenceResolution * (160 / dpi));
}

bool TesterGUIDocumentHandler::ShowUIDocument() {
    // Returning early also protects _consoleWasOpen: a second show would find the console already
    // closed and record that instead.
    if (_isShowing) return true;
    if (const Ref<DeveloperConsole> console = DeveloperConsole::Instance()) {
        _consoleWasOpen = console->IsOpen();
        console->SetOpen(false);
    }
    if (!_wasChecked) {
        _isDocumentValid = CheckDocument();
        if (!_isDocumentValid) return false;
    } else if (!_isDocumentValid) {
        return false;
    }
    _doc->SetActive(true);
    _isShowing = true;
    // The panel reads Escape before the game's back button does.
    _keys = Engine::OnFrame(FramePhase::Input, [this] { ReadKeys(); });
    if (_doc->ChildCount() == 0) {
        EngineLog::Error("[TesterGUI] Could not find root visual element, loading document failed?");
        return false;
    }
    if (const Ref<ITesterGUIService> service = Core::GetService<ITesterGUIService>()) service->AttachToDocument(*_doc);
    return true;
}

void TesterGUIDocumentHandler::HideUIDocument() {
    if (_doc) _doc->SetActive(false);
    _isShowing = false;
    _keys.Dispose();
    if (const Ref<DeveloperConsole> console = DeveloperConsole::Instance()) console->SetOpen(_consoleWasOpen);
}

void TesterGUIDocumentHandler::ReadKeys() {
    if (!_isShowing || !Input::KeyDown(KeyCode::Escape)) return;
    Input::ConsumeKey(KeyCode::Escape);
    // The service's Hide stores the preference, tells its listeners and comes back to
    // HideUIDocument through HideStatic. Hiding directly is left for when no service is
    // registered.
    if (const Ref<ITesterGUIService> service = Core::GetService<ITesterGUIService>()) return service->Hide();
    HideUIDocument();
}

void TesterGUIDocumentHandler::LateUpdate() { OnGUIEvent(); }
void TesterGUIDocumentHandler::OnApplicationQuit() { OnApplicationQuitEvent(); }

}  // namespace Helvanta::TesterGUI
