/*
 * Builds the panel that tests one ad unit by hand: buttons that call its controller, a log of what
 * was sent and what came back, and the state of its providers. TesterGUIAdUnitTester finds the
 * controller when constructed and builds the elements on the first GetVisualElement. Its buttons
 * write to the log panel, which also subscribes to the controller's events, while the status panel
 * polls on a timer. Both panels follow the enclosing foldout through _update and skip their work
 * while it is closed.
 */
#include "tools/adtester/AdUnitTesterParts.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Enum.h"
#include "engine/core/rx/Observable.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LinearLayout.h"
#include "sdk/ads/AdUnitControllers.h"
#include "sdk/ads/IAdvertisementsService.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "tools/tester/elements/Foldout.h"

namespace Helvanta::Advertisements {

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

// Adds the CanvasGroup on first use and reuses it afterwards, so Fade can call this every frame
// without piling up components.
void SetOpacity(SceneObject& node, float opacity) {
    Ref<CanvasGroup> group = node.GetComponent<CanvasGroup>();
    if (!group) group = node.AddComponent<CanvasGroup>();
    group->SetAlpha(opacity);
}

// Puts the count in place of {0}: "Log ({0})" with 3 gives "Log (3)".
std::string Fill(const std::string& format, int count) {
    return Strings::Replace(format, "{0}", std::to_string(count));
}

}  // namespace

std::string TesterTimeStamp() { return fmt::format("(t={:.2f}s)", Time::RealTime()); }

// A null parent means that no foldout is followed, and a null controller leaves a log that only
// the panel's owner writes to.
AdUnitControllerLogFoldout::AdUnitControllerLogFoldout(TesterGUI::IElementFactory& factory,
                                                       Ref<TesterGUI::Foldout> parent, bool startOpen,
                                                       Ref<AdUnitController> controller) {
    if (parent) AttachToFoldoutWIthUpdates(parent);
    _root = factory.GetSubFoldout(Fill(_headerFormat, 0));
    _root->SetValueWithoutNotify(startOpen);
    // This second factory builds inside the foldout's content, so log lines land there and Clear
    // removes them without touching the foldout itself.
    _factory = factory.GetFactory(_root->Content());
    // Starts at the dimmed level where Fade ends, so the first message visibly lights the log up.
    SetOpacity(_root->Node(), MinimumLogOpacity);
    // Beside the log rather than in it, so that clearing leaves it.
    _clearButton = factory.GetButton("Clear", [this] { Clear(); });
    if (!controller) return;
    const bool rewarded = controller->ResultType() == AdResultTypes::Rewarded;
    // The handlers hold a bare this, so they must not outlive the foldout; that is why each
    // subscription is kept in _subscriptions.
    _subscriptions += controller->Ready.Subscribe([this] { LogIncoming("Ready event"); });
    _subscriptions += controller->Showing.Subscribe([this] { LogIncoming("Showing event"); });
    _subscriptions += controller->Clicked.Subscribe([this] { LogIncoming("Clicked event"); });
    _subscriptions += controller->WillShow.Subscribe([this] { LogIncoming("WillShow event"); });
    _subscriptions += controller->ShowFailed.Subscribe([this] { LogIncoming("ShowFailed event"); });
    _subscriptions += controller->PrepareFailed.Subscribe([this] { LogIncoming("PrepareFailed event"); });
    _subscriptions += controller->Finished.Subscribe([this, rewarded](const AdResult& result) {
        // The cast gives null for a result of another kind. The reward is read only if the ad unit
        // is a rewarded one and the cast succeeded; otherwise the shorter text is written.
        const auto* reward = dynamic_cast<const RewardedAdResult*>(result.get());
        LogIncoming(rewarded && reward
                        ? fmt::format("Finished Success:{} Rewarded:{} Clicked:{} \n{}", Bool(result->WasSuccess),
                                      Bool(reward->WasRewarded), Bool(result->WasClicked), result->ProviderType)
                        : fmt::format("Finished Success:{} Clicked:{}  \n{}", Bool(result->WasSuccess),
                                      Bool(result->WasClicked), result->ProviderType));
    });
}

void AdUnitControllerLogFoldout::AttachToFoldoutWIthUpdates(const Ref<TesterGUI::Foldout>& foldout) {
    _update = foldout->Value();
    _subscriptions += foldout->OnValueChanged().Subscribe([this](bool open) { _update = open; });
    _update = true;
}

void AdUnitControllerLogFoldout::Log(const std::string& message) {
    // A message that arrives while the followed foldout is closed is dropped: it is neither
    // counted nor shown once the foldout opens.
    if (!_update || !_root) return;
    Guarded("Writing to the ad unit's log", [&] {
        ++_logCount;
        const Ref<Text> line = _factory->AddLabel(fmt::format("{:.3f}s  {}", Time::RealTime(), message));
        // Long lines wrap, and the row grows with them.
        line->ChangeStyle(&TextStyle::wrap, true);
        line->Node().GetComponent<RectTransform>()->SetFit(Fit::Height);
        _root->SetTitle(Fill(_headerFormat, _logCount));
        // The earlier fade must stop before a new one starts, or two loops would set the same
        // opacity and the log would flicker between their values.
        if (_cts) _cts->Cancel();
        _cts = CancellationSource();
        Fade(_cts->Token()).Forget();
    });
}

// Lights the log up fully and then dims it frame by frame until the minimum is reached, a newer
// message cancels the token or the foldout is gone. At a speed of 0.5, half a second takes the
// opacity from 1 to 0.75.
Task<> AdUnitControllerLogFoldout::Fade(CancellationToken token) {
    if (!_update) co_return;
    for (float opacity = 1; !token.IsCancellationRequested() && _root;
         opacity -= LogFadeSpeed * Time::UnscaledDeltaTime()) {
        // Clamped before the check below, so the last step lands exactly on the minimum. With a
        // minimum of 0.4, a step from 0.45 to 0.38 sets 0.4 and then ends.
        SetOpacity(_root->Node(), std::max(opacity, MinimumLogOpacity));
        if (opacity <= MinimumLogOpacity) co_return;
        co_await NextFrame();
    }
}

void AdUnitControllerLogFoldout::Clear() {
    if (_factory) _factory->Clear();
}

// Shortens a result type to the name shown to the tester: "IBannerAdResult" loses "Result", then
// "Ad", then the leading I, and becomes "Banner".
std::string AdUnitControllerStatus::AdUnitName(std::string_view resultType) {
    std::string name(resultType);
    for (const std::string_view part : {"Result", "Ad"}) name = Strings::Replace(name, part, "");
    if (name.starts_with('I')) name.erase(0, 1);
    return name;
}

// Leaves what tells the providers of one ad unit apart: "SampleBannerProvider" for the unit
// "Banner" becomes "Sample".
std::string AdUnitControllerStatus::ProviderDisplayName(const std::string& providerClass,
                                                        const std::string& adUnitName) {
    return Strings::Replace(Strings::Replace(providerClass, "Provider", ""), adUnitName, "");
}

AdUnitControllerStatus::AdUnitControllerStatus(TesterGUI::IElementFactory& factory, Ref<TesterGUI::Foldout> parent,
                                               bool startOpen, Ref<AdUnitController> controller)
    : _controller(std::move(controller)) {
    _adUnitName = _controller ? AdUnitName(_controller->ResultType()) : "";
    _content = factory.GetSubFoldout("Controller Status " + _adUnitName);
    _content->SetValueWithoutNotify(startOpen);
    _factory = factory.GetFactory(_content->Content());
    if (parent) AttachToFoldoutWIthUpdates(parent);
    // Without a controller the panel stays an empty foldout, with no labels and no timers.
    if (!_controller) return;
    for (const ProviderPtr& provider : _controller->Providers()) {
        // The buttons and the timer outlast this loop, so they hold the provider weakly and do
        // nothing once it is gone.
        const std::weak_ptr<IAdUnitProvider> weak = provider;
        const Ref<Text> name = _factory->AddLabel(ProviderDisplayName(provider->ClassName(), _adUnitName));
        SetOpacity(name->Node(), 0.7f);
        // Refresh finds the active provider's label by this same class name. Two providers of one
        // class would share the entry, and the later label would be the one highlighted.
        _providerStatusLabels[provider->ClassName()] = name;
        const Ref<SceneObject> row = SceneObject::Create("Row");
        row->AddComponent<RectTransform>()->SetHeight(60);
        row->AddComponent<RowLayout>();
        const std::unique_ptr<TesterGUI::IElementFactory> cells = _factory->GetFactory(*row);
        cells->Add(&cells
                        ->GetButton("Prepare",
                                    [weak] {
                                        if (const auto target = weak.lock()) target->Prepare("testergui");
                                    })
                        ->Node());
        cells->Add(&cells
                        ->GetButton("Show",
                                    [weak] {
                                        if (const auto target = weak.lock()) target->Show("testergui");
                                    })
                        ->Node());
        _factory->Add(row);
        const Ref<Text> status = _factory->AddLabel("");
        status->Node().GetComponent<RectTransform>()->SetFit(Fit::Height);
        _subscriptions +=
            Observables::Interval(StatusRefreshTime / 1000.0, TimeKind::Real).Subscribe([this, weak, status] {
                const auto target = weak.lock();
                // The timer keeps running while the foldout is closed, but builds no text until it
                // is open again.
                if (!target || !status || !_content || !_content->Value()) return;
                status->SetText(fmt::format("   Status: [{}]\n   [Ready:{}]", Enum::Name(target->State()),
                                            Bool(target->IsReady())));
            });
    }
    // This label stays as a dimmed heading. The next one starts with the same words only until the
    // first Refresh replaces them.
    SetOpacity(_factory->AddLabel("Controller status:")->Node(), 0.7f);
    _controllerLabel = _factory->AddLabel("Controller status:");
    _controllerLabel->Node().GetComponent<RectTransform>()->SetFit(Fit::Height);
    _subscriptions +=
        Observables::Interval(StatusRefreshTime / 1000.0, TimeKind::Real).Subscribe([this] { Refresh(); });
}

void AdUnitControllerStatus::AttachToFoldoutWIthUpdates(const Ref<TesterGUI::Foldout>& foldout) {
    _update = foldout->Value();
    _subscriptions += foldout->OnValueChanged().Subscribe([this](bool open) { _update = open; });
    _update = true;
}

// Runs on each tick: removes the highlight from every provider's label, then highlights the active
// one. Without the first step, a switch from one provider to another would leave both coloured.
void AdUnitControllerStatus::Refresh() {
    if (!_update || !_content || !_content->Value() || !_controller || !_controllerLabel) return;
    for (const auto& [name, label] : _providerStatusLabels) {
        if (!label) continue;
        Ref<Image> background = label->Node().GetComponent<Image>();
        // Made transparent rather than removed, so the Image can be coloured again when its
        // provider becomes active.
        if (background) background->SetColor({0, 0, 0, 0});
    }
    const ProviderPtr& current = _controller->CurrentProvider();
    // The highlights are already cleared here, so with no active provider none of the labels stays
    // marked.
    if (!current) {
        _controllerLabel->SetText(
            fmt::format("No active provider: [Null] [State:{}]", Enum::Name(_controller->State())));
        return;
    }
    _controllerLabel->SetText(
        "Active provider: [" + ProviderDisplayName(current->ClassName(), _adUnitName) + "]" +
        fmt::format("\n[Ready:{}] [State:{}]", Bool(_controller->IsReady()), Enum::Name(_controller->State())));
    const auto label = _providerStatusLabels.find(current->ClassName());
    if (label == _providerStatusLabels.end() || !label->second) return;
    Ref<Image> background = label->second->Node().GetComponent<Image>();
    // The background is added only once a provider has been active, which is why the loop above
    // must cope with labels that have none.
    if (!background) background = label->second->Node().AddComponent<Image>();
    background->SetColor({0.6f, 0.3f, 0.7f, 0.8f});
}

TesterGUIAdUnitTester::TesterGUIAdUnitTester(TesterGUI::IElementFactory& source, std::string nameString,
                                             std::string resultType)
    : _nameString(std::move(nameString)), _resultType(std::move(resultType)), _source(source) {
    const Ref<IAdvertisementsService> service = Core::GetService<IAdvertisementsService>();
    // The service may be absent, and then the controller stays null. The panel is still built, and
    // its Show and Prepare buttons do nothing.
    _controller = service ? service->GetAdUnitController(_resultType) : nullptr;
    if (!_controller) Log::Error("[TesterGUIAdUnitTester:" + _resultType + "] Controller was not returned");
}

// Builds the panel on the first call and returns the same element on later ones, so asking again
// adds no second set of buttons or subscriptions.
SceneObject& TesterGUIAdUnitTester::GetVisualElement() {
    if (_factory) return _factory->Content();
    _factory = _source.GetSubFactory(_nameString);
    const Ref<TesterGUI::Foldout> foldout = _factory->Content().GetComponentInParent<TesterGUI::Foldout>();
    // Created before the buttons because their handlers need it, but placed only after them,
    // further down.
    _logPanel = std::make_shared<AdUnitControllerLogFoldout>(*_factory, foldout, true, _controller);

    const auto node = Core::Config().GetConfigNode<AdvertisementsConfigNode>();
    bool autoPrepare = false;
    // Without a config node the panel still works and shows auto prepare as disabled.
    if (!node) {
        Log::Error("[TesterGUIAdUnitTester:" + _resultType + "] Config node was not returned");
    } else {
        autoPrepare = node->GetConfigForAdUnit(_resultType).autoPrepare;
    }

    const std::string name = _nameString;
    // An ad can finish long after its button was pressed. The weak pointer lets a late callback
    // find the log gone and return, instead of keeping it alive.
    const std::weak_ptr<AdUnitControllerLogFoldout> log = _logPanel;
    const Ref<AdUnitController> controller = _controller;
    const bool rewarded = _resultType == AdResultTypes::Rewarded;
    _factory->AddButton("Show()", [log, controller, name, rewarded] {
        const auto panel = log.lock();
        if (!panel || !controller) return;
        // Logged before the call, so the request stands above whatever the controller reports,
        // even if it answers at once.
        panel->LogSent(std::string("Called: Show(OnShowResult,\"") + Placement + "\");");
        controller->Show(
            [log, name, rewarded](const AdResult& result) {
                const auto target = log.lock();
                if (!target) return;
                const auto* reward = dynamic_cast<const RewardedAdResult*>(result.get());
                // This is the answer to this one call. The log panel also listens to the
                // controller's Finished event, so one showing can leave two lines.
                target->LogIncoming(rewarded && reward
                                        ? fmt::format("ShowResult Callback: {} WasRewarded:{} Result: {} {}", name,
                                                      Bool(reward->WasRewarded), result->ToString(), TesterTimeStamp())
                                        : fmt::format("ShowResult Callback for {} Result: {} {}", name,
                                                      result->ToString(), TesterTimeStamp()));
            },
            Placement);
    });
    const Ref<Button> prepare = _factory->AddButton("Prepare()", [log, controller, name] {
        const auto panel = log.lock();
        if (!panel || !controller) return;
        panel->LogSent(std::string("Called: .Prepare(OnPrepare,\"") + Placement + "\");");
        controller->Prepare(
            [log, name](bool ready) {
                if (const auto target = log.lock())
                    target->LogIncoming(fmt::format("PrepareResult Callback for {} Ready : {} {}", name, Bool(ready),
                                                    TesterTimeStamp()));
            },
            Placement);
    });
    // Only the look changes: the dimmed button can still be used to prepare by hand.
    if (autoPrepare) SetOpacity(prepare->Node(), 0.8f);
    _factory->AddLabel(std::string("Auto prepare: ") + (autoPrepare ? "Enabled" : "Disabled"));

    // The name given to the constructor decides, not the controller's type, so it must be exactly
    // "Banner" for these two buttons to appear.
    if (_nameString == "Banner") {
        _factory->AddLabel("Hide:");
        _factory->AddButton("Hide()", [log, controller] {
            if (const auto panel = log.lock()) panel->LogSent("Called: Hide();");
            if (const Ref<BannerController> banner = controller.As<BannerController>()) banner->Hide();
        });
        _factory->AddButton("Destroy()", [log, controller] {
            if (const auto panel = log.lock()) panel->LogSent("Called: Destroy()");
            if (const Ref<BannerController> banner = controller.As<BannerController>()) banner->Destroy();
        });
    }
    _factory->Add(&_logPanel->Root()->Node());
    _factory->Add(&_logPanel->ClearButton()->Node());
    // Starts closed, so its timers have nothing to write until the tester opens it.
    if (_nameString != "Banner") {
        _status = std::make_shared<AdUnitControllerStatus>(*_factory, foldout, false, _controller);
        _factory->Add(&_status->Content()->Node());
    }
    return _factory->Content();
}

}  // namespace Helvanta::Advertisements
