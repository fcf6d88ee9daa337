/*
 * Holds the panel's visible state and creates its tools, while the document handler owns the
 * layout. Show only asks the handler; the handler activates the layout and calls back
 * AttachToDocument, which builds the tools on the first showing, binds the layout, sets the
 * visible flag and stores it. Hide runs the other way and ends by telling the listeners. Once the
 * core is up, the configuration decides whether the panel opens by itself.
 */
#include "tools/tester/TesterGUIService.h"

#include "config/DebugSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/core/Core.h"
#include "sdk/tester/FoldoutRegistry.h"
#include "tools/tester/DocumentBinding.h"
#include "tools/tester/TesterGUIConfigNode.h"
#include "tools/tester/TesterGUIDocumentHandler.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/fps/FpsCounterService.h"
#include "tools/tester/output/OutputPanel.h"
#include "tools/tester/output/StatusDisplayer.h"

namespace Helvanta::TesterGUI {

namespace {

void StoreVisibility(int visible) {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    // Flushed at once, so the choice does not wait for a later save. A failed write goes
    // unreported.
    store.SetInt(TesterGUIConfigNode::VisibilityPrefsKey, visible);
    std::ignore = store.Flush();
}

}  // namespace

DESCRIBE(TesterGUIService) {}

TesterGUIService::TesterGUIService() = default;
TesterGUIService::~TesterGUIService() { EndLife(); }

const TesterGUIConfigNode& TesterGUIService::ConfigNode() {
    if (!_configNode) _configNode = TesterGUIConfigNode::Get();
    return *_configNode;
}

void TesterGUIService::OnInitialize() {
    // Reports itself started only once the whole core is, so that those who ask early see it is not ready.
    if (Core::IsInitialized()) {
        OnCoreInitialized();
    } else {
        _hooks += Core::InitializationSucceeded().Subscribe([this] { OnCoreInitialized(); });
    }
    // The factory comes first because the console is constructed from it.
    _factory = std::make_unique<ElementFactory>();
    _console = std::make_unique<OutputPanel>(*_factory);
    _console->Setup();
    _hooks += Core::WillDeinitialize().Subscribe([this] { Hide(false); });
}

void TesterGUIService::OnCoreInitialized() {
    // Runs once per core start, whichever path calls it; OnDeinitialize clears the flag for the
    // next start.
    if (std::exchange(_coreUp, true)) return;
    if (ConfigNode().ShouldShowOnStart()) Show();
}

void TesterGUIService::OnDeinitialize() {
    // Does nothing if the WillDeinitialize hook has already hidden the panel. Either way the
    // stored preference is kept.
    Hide(false);
    for (const auto& tool : _toolFoldouts) {
        if (auto* starting = dynamic_cast<IStartOnTesterGUIServiceInitialize*>(tool.get())) starting->OnDeinitialize();
    }
    if (_console) _console->Teardown();
    _hooks.Clear();
    _coreUp = false;
}

bool TesterGUIService::IsSwitchedOn() {
    return std::ranges::count(Engine::Options().arguments, "--tester") > 0 ||
           GameSettings::GetSetting<DebugSettings>()->enableTesterGUI;
}

void TesterGUIService::Show() {
    if (_isVisible || !IsSwitchedOn()) return;
    // _isVisible is not set here but in AttachToDocument, so a layout that fails to load leaves
    // the service hidden and a later Show tries again.
    TesterGUIDocumentHandler::ShowStatic();
}

void TesterGUIService::Hide(bool savePreference) {
    // A hidden panel returns before the store is touched, so a repeated Hide cannot overwrite the
    // saved state.
    if (!_isVisible) return;
    if (savePreference) StoreVisibility(0);
    _isVisible = false;
    TesterGUIDocumentHandler::HideStatic();
    OnVisibilityChanged(false);
}

void TesterGUIService::AttachToDocument(SceneObject& document) {
    _statusDisplayHandler = std::make_unique<StatusDisplayer>(document);
    if (!_toolsCreated) CreateToolInstances();
    DocumentBinding binding(document, *this);
    // Must precede DisplayStatus below, which drops messages while the panel is hidden.
    _isVisible = true;
    StoreVisibility(1);
    OnVisibilityChanged(true);
    DisplayStatus(fmt::format("TesterGUI started with {} foldouts.", _toolFoldouts.size()));
}

void TesterGUIService::CreateToolInstances() {
    // Set before the loop, so a tool that fails is not tried again on the next showing.
    _toolsCreated = true;
    _toolFoldouts.clear();
    std::vector<std::string> hidden;
    for (const FoldoutRegistry::Entry& entry : FoldoutRegistry::Current().Sorted()) {
        if (!ConfigNode().enabledStatusConfiguration.ShouldDisplayFoldout(entry.className, entry.enabledByDefault)) {
            hidden.push_back(entry.className);
            continue;
        }
        try {
            std::unique_ptr<ITesterGUIFoldout> tool = entry.create();
            // Initialised before it joins the list: a tool whose OnInitialize throws is logged and
            // destroyed, and the loop goes on with the next entry.
            if (auto* starting = dynamic_cast<IStartOnTesterGUIServiceInitialize*>(tool.get()))
                starting->OnInitialize();
            _toolFoldouts.push_back(std::move(tool));
        } catch (const std::exception& error) {
            EngineLog::Error(fmt::format("[{}] Error while  creating foldout of type {}: {}.", "TesterGUIService",
                                         entry.className, error.what()));
        }
    }
    if (hidden.empty()) return;
    std::string names;
    // Two hidden classes A and B come out as "A,  B"; the first name gets no separator.
    for (const std::string& name : hidden) names += (names.empty() ? "" : ",  ") + name;
    EngineLog::Info(fmt::format("[TesterGUI] not displaying {} foldouts ({}) as they were disabled in ConfigNode.",
                                hidden.size(), names));
}

void TesterGUIService::DisplayStatus(const std::string& message) {
    if (_isVisible && _statusDisplayHandler) _statusDisplayHandler->DisplayStatus(message);
}

// This method and the three after it forward to the counter service and do nothing without one.
// They do not depend on the panel being visible.
void TesterGUIService::ShowFPSCounter() {
    if (const Ref<FpsCounterService> counter = Core::GetService<FpsCounterService>()) counter->SetVisbile(true);
}

void TesterGUIService::HideFPSCounter() {
    if (const Ref<FpsCounterService> counter = Core::GetService<FpsCounterService>()) counter->SetVisbile(false);
}

void TesterGUIService::PlaceFPSMarker(const std::string& description) {
    if (const Ref<FpsCounterService> counter = Core::GetService<FpsCounterService>())
        counter->PlaceFPSMarker(description);
}

void TesterGUIService::SetFPSPosition(Rect normalizedRect) {
    if (const Ref<FpsCounterService> counter = Core::GetService<FpsCounterService>())
        counter->Displayer().SetRect(normalizedRect, true);
}

}  // namespace Helvanta::TesterGUI
