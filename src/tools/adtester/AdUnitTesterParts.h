#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/async/Cancellation.h"
#include "engine/core/async/Task.h"
#include "sdk/ads/AdUnitController.h"
#include "sdk/tester/TesterGUIContracts.h"

class Button;
class Text;

namespace Helvanta::TesterGUI {
class Foldout;
}

namespace Helvanta::Advertisements {

// "(t=12.34s)": seconds since the start.
std::string TesterTimeStamp();

// A live log of one unit's events, with time stamps. It fades back to a resting opacity after each line.
class AdUnitControllerLogFoldout : public Object {
public:
    static constexpr const char* LeftArrow = "← ";
    static constexpr const char* RightArrow = "→ ";
    static constexpr float MinimumLogOpacity = 0.7f;
    static constexpr float LogFadeSpeed = 0.6f;

    AdUnitControllerLogFoldout(TesterGUI::IElementFactory& factory, Ref<TesterGUI::Foldout> parent, bool startOpen,
                               Ref<AdUnitController> controller);
    ~AdUnitControllerLogFoldout() override { EndLife(); }

    const Ref<TesterGUI::Foldout>& Root() const { return _root; }
    const Ref<Button>& ClearButton() const { return _clearButton; }
    int LogCount() const { return _logCount; }
    void Log(const std::string& message);
    void LogIncoming(const std::string& message) { Log(LeftArrow + message); }
    void LogSent(const std::string& message) { Log(RightArrow + message); }
    void Clear();
    // Lines are kept from the start, and afterwards while the foldout is open.
    void AttachToFoldoutWIthUpdates(const Ref<TesterGUI::Foldout>& foldout);

private:
    Task<> Fade(CancellationToken token);

    std::string _headerFormat = "Logs ({0})";
    Ref<TesterGUI::Foldout> _root;
    std::unique_ptr<TesterGUI::IElementFactory> _factory;
    int _logCount = 0;
    std::optional<CancellationSource> _cts;
    bool _update = true;
    Ref<Button> _clearButton;
    DisposableGroup _subscriptions;
};

// The unit's current provider and state, and each provider with buttons that bypass the controller.
class AdUnitControllerStatus : public Object {
public:
    static constexpr int StatusRefreshTime = 100;

    AdUnitControllerStatus(TesterGUI::IElementFactory& factory, Ref<TesterGUI::Foldout> parent, bool startOpen,
                           Ref<AdUnitController> controller);
    ~AdUnitControllerStatus() override { EndLife(); }

    const Ref<TesterGUI::Foldout>& Content() const { return _content; }
    // "Rewarded" for the rewarded unit.
    static std::string AdUnitName(std::string_view resultType);
    // "AlMax" for the mediation's rewarded provider.
    static std::string ProviderDisplayName(const std::string& providerClass, const std::string& adUnitName);
    void AttachToFoldoutWIthUpdates(const Ref<TesterGUI::Foldout>& foldout);

private:
    void Refresh();

    Ref<TesterGUI::Foldout> _content;
    std::unique_ptr<TesterGUI::IElementFactory> _factory;
    std::string _adUnitName;
    std::map<std::string, Ref<Text>> _providerStatusLabels;
    Ref<Text> _controllerLabel;
    Ref<AdUnitController> _controller;
    bool _update = true;
    DisposableGroup _subscriptions;
};

// One ad unit's section of the panel: prepare and show by hand, the log, and the status.
class TesterGUIAdUnitTester {
public:
    static constexpr const char* Placement = "default";

    TesterGUIAdUnitTester(TesterGUI::IElementFactory& source, std::string nameString, std::string resultType);

    // Built on the first call.
    SceneObject& GetVisualElement();

private:
    std::string _nameString;
    std::string _resultType;
    TesterGUI::IElementFactory& _source;
    std::unique_ptr<TesterGUI::IElementFactory> _factory;
    Ref<AdUnitController> _controller;
    std::shared_ptr<AdUnitControllerLogFoldout> _logPanel;
    std::shared_ptr<AdUnitControllerStatus> _status;
};

}  // namespace Helvanta::Advertisements
