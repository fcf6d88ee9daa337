/*
 * Builds the controls that drive the frame-rate graph: show and hide buttons, opacity, four edge
 * sliders with two preset positions, the target frame rate and a marker button. Callbacks that
 * need the counter service look it up when they run and skip the call when there is none. The edge
 * sliders are the path to the graph's position, so the preset buttons move the sliders and not the
 * graph itself.
 */
#include "tools/tester/fps/FpsCounterFoldout.h"

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "sdk/core/Core.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/fps/FpsCounterService.h"

namespace Helvanta::TesterGUI {

namespace {

Ref<FpsCounterService> Counter() { return Core::GetService<FpsCounterService>(); }

// The service replaces its displayer when it initializes, so this pointer is for immediate use and
// must not be kept.
FpsGraphDisplayer* Graph() {
    const Ref<FpsCounterService> counter = Counter();
    return counter ? &counter->Displayer() : nullptr;
}

}  // namespace

void FpsCounterFoldout::FillContent(IElementFactory& factory) {
    // Both callbacks need both buttons, and the first is created before the second exists, so they
    // share a pair that is filled in as the buttons appear.
    const auto buttons = std::make_shared<std::pair<Ref<Button>, Ref<Button>>>();
    buttons->first = factory.GetButton("Show Fps Counter", [buttons] {
        if (const Ref<FpsCounterService> counter = Counter()) counter->Show();
        buttons->first->SetInteractable(false);
        buttons->second->SetInteractable(true);
    });
    buttons->second = factory.GetButton("Hide Fps Counter", [buttons] {
        if (const Ref<FpsCounterService> counter = Counter()) counter->Hide();
        buttons->first->SetInteractable(true);
        buttons->second->SetInteractable(false);
    });
    factory.Add(&buttons->first->Node());
    factory.Add(&buttons->second->Node());
    buttons->second->SetInteractable(false);

    const Ref<Slider> opacity = factory.GetSlider("Opacity", "fpsOpacity", 0.8f, [](float value) {
        if (FpsGraphDisplayer* graph = Graph()) graph->SetOpacity(value);
    });
    factory.Add(opacity->Node().Parent());
    // The floor of 0.2 keeps the slider from fading the graph out completely.
    opacity->SetMinValue(0.2f);

    const std::unique_ptr<IElementFactory> positioning = factory.GetSubFactory("Positioning");
    struct Bound {
        const char *label, *key;
        float preset;
        void (FpsGraphDisplayer::*set)(float);
    };
    static constexpr std::array<Bound, 4> bounds{Bound{"X Start", "fpsXStart", 0.025f, &FpsGraphDisplayer::SetXStart},
                                                 Bound{"X End", "fpsXEnd", 0.98f, &FpsGraphDisplayer::SetXEnd},
                                                 Bound{"Y Start", "fpsYStart", 0.01f, &FpsGraphDisplayer::SetYStart},
                                                 Bound{"Y End", "fpsYEnd", 0.12f, &FpsGraphDisplayer::SetYEnd}};
    // Shared, so that the preset buttons still reach the sliders after this method has returned.
    const auto sliders = std::make_shared<std::array<Ref<Slider>, 4>>();
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const Bound bound = bounds[i];
        (*sliders)[i] = positioning->GetSlider(bound.label, bound.key, bound.preset, [bound](float value) {
            if (FpsGraphDisplayer* graph = Graph()) (graph->*bound.set)(value);
        });
        positioning->Add((*sliders)[i]->Node().Parent());
    }
    // The graph starts with the rectangle from its settings, so the sliders' starting values are
    // pushed into it once here.
    if (FpsGraphDisplayer* graph = Graph()) {
        for (std::size_t i = 0; i < bounds.size(); ++i) (graph->*bounds[i].set)((*sliders)[i]->Value());
    }
    // The values follow the order of bounds. On the way from top to bottom, Y Start is already
    // 0.86 while Y End is still 0.12; the graph copes because it takes the smaller edge as the
    // start.
    const auto moveTo = [sliders](std::array<float, 4> values) {
        for (std::size_t i = 0; i < values.size(); ++i) (*sliders)[i]->SetValue(values[i]);
    };
    positioning->Add(
        &positioning->GetButton("Position on top", [moveTo] { moveTo({0.025f, 0.98f, 0.01f, 0.12f}); })->Node());
    positioning->Add(
        &positioning->GetButton("Position on Bottom", [moveTo] { moveTo({0.02f, 0.98f, 0.86f, 0.95f}); })->Node());

    _frameRateSlider = factory.GetSlider("Target Frame Rate", 5, 60, 60);
    const Ref<Slider> frameRate = _frameRateSlider;
    frameRate->OnValueChanged()
        .Subscribe([frameRate](float value) {
            // The cast drops the fraction, so 59.7 sets 59. The slider then moves to the same
            // whole number without notifying, which would run this handler again.
            Application::SetTargetFrameRate(static_cast<int>(value));
            frameRate->SetValueWithoutNotify(static_cast<float>(static_cast<int>(value)));
            if (const Ref<ITesterGUIService> service = ElementFactory::Service())
                service->DisplayStatus(fmt::format("Set target frame rate = {} ", Application::TargetFrameRate()));
        })
        .AddTo(*frameRate);
    factory.Add(frameRate->Node().Parent());

    factory.AddButton("Place marker", [] {
        if (const Ref<FpsCounterService> counter = Counter()) counter->PlaceFPSMarker("");
    });
}

}  // namespace Helvanta::TesterGUI
