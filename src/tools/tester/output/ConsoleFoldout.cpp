/*
 * Builds the console section of the tester panel: switches for the output console, two groups of
 * line filters, and the zoom into long lines. A filter group keeps its chosen strings in
 * _currentFilter and reports a change through Changed. For the text group this leads to
 * UpdateFilters, which hands the strings to the console; for the colour group it recomputes
 * enableColorFiltering and refreshes the lines. The callbacks refer to this section, its groups
 * and the console, so those have to outlive the controls.
 */
#include "tools/tester/output/ConsoleFoldout.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "tools/tester/PrefsParam.h"
#include "tools/tester/TesterGUIConfigNode.h"
#include "tools/tester/TesterGUIService.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/elements/Foldout.h"
#include "tools/tester/output/OutputPanel.h"

namespace Helvanta::TesterGUI {

namespace {

void DisplayStatus(const std::string& text) {
    if (const Ref<ITesterGUIService> service = ElementFactory::Service()) service->DisplayStatus(text);
}

void SetToggleEnabled(const Ref<Toggle>& toggle, bool enabled) {
    // The custom toggle is missing when AfterOptions ended early, hence the check.
    if (toggle) toggle->SetInteractable(enabled);
}

}  // namespace

// Filter groups

void FilterSubFoldout::Include(const std::string& option, bool included) {
    // The vector works as a set: adding a present option or removing an absent one changes
    // nothing, so callers may repeat a call.
    const auto present = std::ranges::find(_currentFilter, option);
    if (included && present == _currentFilter.end()) _currentFilter.push_back(option);
    if (!included && present != _currentFilter.end()) _currentFilter.erase(present);
}

// Builds the group switched off, its option toggles locked but showing their stored states. A
// stored choice enters the filter at once although the group is off, so whoever reads
// CurrentFilter has to ask Enabled as well. The toggles are kept in the order of the options,
// which SetGroupEnabled counts on.
Ref<Foldout> FilterSubFoldout::GetVisualElement() {
    _content = _factory->GetSubFoldout(Name());
    const std::unique_ptr<IElementFactory> inside = _factory->GetFactory(_content->Node());
    _enableToggle = inside->AddToggle("Enabled", [this](bool on) { SetGroupEnabled(on); }, false);
    inside->AddLabel("Filters:");
    for (const std::string& option : GetFilterOptions()) {
        // The key joins option and group name, so the same text is remembered separately in groups
        // with different names.
        const auto stored = std::make_shared<BoolParam>(option + Name(), _defaultFilterValue);
        const Ref<Toggle> toggle = inside->AddToggle(
            option,
            [this, option, stored](bool on) {
                // The filter is updated before Changed, because the listener reads it.
                Include(option, on);
                stored->SetValue(on);
                Changed();
            },
            stored->Value());
        toggle->SetInteractable(false);
        if (stored->Value()) Include(option, true);
        DecorateOption(*toggle, option);
        _createdToggles.push_back(toggle);
    }
    AfterOptions(*inside);
    return _content;
}

// Toggles and options are paired by position, and the length is checked in case the options have
// become fewer. Switching off does not empty the filter; it clears _enabled and locks the toggles.
void FilterSubFoldout::SetGroupEnabled(bool enabled) {
    _enabled = enabled;
    const std::vector<std::string> options = GetFilterOptions();
    for (std::size_t i = 0; i < _createdToggles.size(); ++i) {
        const Ref<Toggle>& toggle = _createdToggles[i];
        SetToggleEnabled(toggle, enabled);
        if (toggle && i < options.size()) Include(options[i], toggle->IsOn());
    }
    Changed();
}

StringFilter::StringFilter(IElementFactory& factory, ConsoleLineHandlerConfiguration& config, std::string label)
    : FilterSubFoldout(factory), _label(std::move(label)), _config(&config) {}

// Empty presets are left out. Without a config or its settings the list is empty, and the group
// shows no preset toggles.
std::vector<std::string> StringFilter::GetFilterOptions() const {
    std::vector<std::string> options;
    if (!_config) {
        EngineLog::Info("no config");
    } else if (!_config->settings) {
        EngineLog::Info("no settings");
    } else {
        for (const std::string& filter : _config->settings->predefinedFilters) {
            if (!filter.empty()) options.push_back(filter);
        }
    }
    return options;
}

Ref<Foldout> StringFilter::GetVisualElement() {
    const Ref<Foldout> foldout = FilterSubFoldout::GetVisualElement();
    foldout->SetTitle(_label);
    return foldout;
}

void StringFilter::AfterOptions(IElementFactory& inside) {
    const auto stored = std::make_shared<StringParam>("Custom Filter", "");
    _customText = stored->Value();
    auto* factory = dynamic_cast<ElementFactory*>(&inside);
    // The text field is asked of the concrete ElementFactory; with another factory the group goes
    // without a custom filter.
    if (!factory) return;
    _customField = factory->GetTextField("Custom:", _customText, [this, stored](const std::string& text) {
        // An edit swaps the old text for the new one: going from "net" to "netw" removes "net" and
        // adds "netw", so earlier texts do not pile up. The toggle follows without notifying,
        // since its own handler would repeat the work.
        if (_useCustom) _useCustom->SetIsOnWithoutNotify(!text.empty());
        const std::string previous = std::exchange(_customText, text);
        if (!previous.empty()) Include(previous, false);
        if (!text.empty()) Include(text, true);
        Changed();
        stored->SetValue(text);
    });
    inside.Add(_customField);
    _useCustom = inside.AddToggle(
        "Use Custom Filter",
        [this](bool on) {
            // Without a text there is nothing to add or remove.
            if (_customText.empty()) return;
            Include(_customText, on);
            Changed();
        },
        false);
    _useCustom->GetRectTransform().SetOffsetMin({4, _useCustom->GetRectTransform().OffsetMin().y});
    _customField->GetComponent<InputField>()->SetInteractable(false);
    _useCustom->SetInteractable(false);
}

void StringFilter::SetGroupEnabled(bool enabled) {
    if (_customField) _customField->GetComponent<InputField>()->SetInteractable(enabled);
    SetToggleEnabled(_useCustom, enabled);
    // Has to come before the base call, which ends in Changed and so lets the listener read the
    // filter.
    if (enabled && _useCustom && _useCustom->IsOn() && !_customText.empty()) Include(_customText, true);
    FilterSubFoldout::SetGroupEnabled(enabled);
}

std::vector<std::string> ColorSubFilter::GetFilterOptions() const {
    std::vector<std::string> options;
    if (!_config) {
        EngineLog::Error("[TesterGUI] no config");
    } else if (!_config->settings) {
        EngineLog::Error("[TesterGUI] no settings");
    } else {
        for (const ColorFilterConfiguration& rule : _config->settings->colorFilters)
            options.push_back(rule.filterString);
    }
    return options;
}

Ref<Foldout> ColorSubFilter::GetVisualElement() {
    const Ref<Foldout> foldout = FilterSubFoldout::GetVisualElement();
    // Without rules the group cannot be switched on: its switch is hidden and two hints are shown.
    if (_createdToggles.empty()) {
        const std::unique_ptr<IElementFactory> inside = _factory->GetFactory(foldout->Node());
        inside->AddLabel("No color filtering presets found.");
        inside->AddLabel("Please add color filters in config node");
        _enableToggle->Node().SetActive(false);
    }
    return foldout;
}

void ColorSubFilter::DecorateOption(Toggle& toggle, const std::string& option) {
    if (!_config || !_config->settings) return;
    auto& rules = _config->settings->colorFilters;
    const auto rule = std::ranges::find(rules, option, &ColorFilterConfiguration::filterString);
    if (rule == rules.end()) return;
    // The swatch covers 2 to 12 units from the toggle's left edge; the label and the switch are
    // then moved to make room for it.
    const Ref<SceneObject> swatch = SceneObject::Create("Swatch", &toggle.Node());
    RectTransform& rect = *swatch->AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({10, -2});
    rect.SetAnchoredPosition({2, 0});
    swatch->AddComponent<Image>()->SetColor(rule->color);
    if (const Ref<SceneObject> label = toggle.Node().Find("Label"))
        label->GetComponent<RectTransform>()->SetOffsetMin({120, 0});
    if (const Ref<SceneObject> body = toggle.Node().Find("Switch"))
        body->GetComponent<RectTransform>()->SetAnchoredPosition({20, 0});
    // The handler keeps the position and not the iterator, which a change to the vector could
    // invalidate, and checks it again on use.
    const std::size_t index = static_cast<std::size_t>(rule - rules.begin());
    rules[index].enabled = toggle.IsOn();
    const Ref<Toggle> self = &toggle;
    toggle.OnValueChanged()
        .Subscribe([config = _config, index](bool on) {
            if (config->settings && index < config->settings->colorFilters.size())
                config->settings->colorFilters[index].enabled = on;
        })
        .AddTo(toggle);
}

// Does not call the base version, so the filter strings stay as the option toggles left them.
// Colouring needs the group switched on and at least one enabled rule. In ConsoleFoldout the
// listener behind Changed then sets the flag again, from CurrentFilter.
void ColorSubFilter::SetGroupEnabled(bool enabled) {
    for (const Ref<Toggle>& toggle : _createdToggles) SetToggleEnabled(toggle, enabled);
    _enabled = enabled;
    bool anyRule = false;
    if (_config && _config->settings) {
        anyRule = std::ranges::any_of(_config->settings->colorFilters, &ColorFilterConfiguration::enabled);
    }
    if (_config) _config->enableColorFiltering = enabled && anyRule;
    Changed();
}

// The section

Ref<Foldout> ConsoleFoldout::FoldoutElement() const { return _foldout ? _foldout->GetComponent<Foldout>() : nullptr; }

// The console is reached through the concrete service; without one the section stays empty. Stored
// states go into lineConfig while the controls are built, and the last two calls bring the console
// in line with them.
void ConsoleFoldout::FillContent(IElementFactory& factory) {
    _foldout = &factory.Content();
    const Ref<TesterGUIService> service = ElementFactory::Service().As<TesterGUIService>();
    _console = service ? service->Console() : nullptr;
    if (!_console) return;
    OutputPanel& console = *_console;
    ConsoleLineHandlerConfiguration& lineConfig = console.lineConfig;

    factory.AddToggle("Show console", [&console](bool on) { console.SetIsVisible(on); }, console.IsVisible());
    factory.AddButton("Clear", [&console] {
        console.Clear();
        DisplayStatus("Cleared console");
    });
    factory.AddButton("Clear 2/3rd of messages", [&console] {
        DisplayStatus(console.ClearMost() ? "Cleared 2/3rd of messages" : "Not enough messages");
    });
    factory.AddToggle("Auto scroll", [&console](bool on) { console.SetAutoScroll(on); }, true);

    const auto lineNumbers = std::make_shared<BoolParam>("Line numbers", lineConfig.lineNumbers);
    // A stored value wins over the config, whose own value serves as the default.
    lineConfig.lineNumbers = lineNumbers->Value();
    factory.Add(&factory
                     .GetToggle(
                         "Line numbers", "lineNumbers",
                         [this, &lineConfig, lineNumbers](bool on) {
                             lineConfig.lineNumbers = on;
                             lineNumbers->SetValue(on);
                             UpdateFilters();
                         },
                         lineNumbers->Value())
                     ->Node());
    const Ref<Toggle> caseInsensitive = factory.GetToggle(
        "Case insensitive", "filterCase",
        [this, &lineConfig](bool on) {
            lineConfig.caseInsensitive = on;
            UpdateFilters();
        },
        false);
    factory.Add(&caseInsensitive->Node());
    // Takes the state the toggle really has, not the false passed above.
    lineConfig.caseInsensitive = caseInsensitive->IsOn();
    factory.AddToggle(
        "Exclude (invert)",
        [this, &lineConfig](bool on) {
            lineConfig.invertFilter = on;
            UpdateFilters();
        },
        false);

    _colors = std::make_unique<ColorSubFilter>(factory, lineConfig);
    const auto colorsChanged = [this, &lineConfig, &console] {
        lineConfig.enableColorFiltering = _colors->Enabled() && !_colors->CurrentFilter().empty();
        console.RefreshItems();
    };
    // Set before the controls are built, so that a toggle's first change already finds its
    // listener.
    _colors->onChanged = colorsChanged;
    factory.Add(&_colors->GetVisualElement()->Node());
    // Building the group adds stored choices without calling Changed, so the flag is worked out
    // once by hand.
    colorsChanged();

    _filterGroup = std::make_unique<StringFilter>(factory, lineConfig, "Text match");
    _filterGroup->onChanged = [this] { UpdateFilters(); };
    factory.Add(&_filterGroup->GetVisualElement()->Node());

    // The zoom shows a window of each line, for long lines whose interesting part is not at the start.
    const std::unique_ptr<IElementFactory> zoom = factory.GetSubFactory("Substring zoom");
    zoom->AddToggle(
        "Enabled",
        [&lineConfig, &console](bool on) {
            lineConfig.useMessageZoom = on;
            console.RefreshItems();
        },
        false);
    const auto zoomFrom = std::make_shared<FloatParam>("zoomFrom", static_cast<float>(lineConfig.zoomStart));
    const auto zoomTo = std::make_shared<FloatParam>("zoomTo", static_cast<float>(lineConfig.zoomLength));
    lineConfig.zoomStart = static_cast<int>(zoomFrom->Value());
    lineConfig.zoomLength = static_cast<int>(zoomTo->Value());
    const Ref<Slider> start = zoom->GetSlider("〖    Start", 0, 160, zoomFrom->Value());
    const Ref<Slider> length = zoom->GetSlider("       Len    〗", 20, 300, zoomTo->Value());
    start->OnValueChanged()
        .Subscribe([&lineConfig, &console, zoomFrom](float value) {
            // The config takes the whole number, the stored parameter the slider's exact value.
            lineConfig.zoomStart = static_cast<int>(value);
            zoomFrom->SetValue(value);
            console.RefreshItems();
        })
        .AddTo(*start);
    length->OnValueChanged()
        .Subscribe([&lineConfig, &console, zoomTo, start, length](float value) {
            // Keeps the value at least 10 above the start. With the start at 100, a 60 is replaced
            // by 110, and SetValue runs this handler again, which then stores it. The start ends
            // at 160, so the correction reaches 170 at most and fits the slider's limit of 300.
            if (value < start->Value() + 10) return length->SetValue(start->Value() + 10);
            lineConfig.zoomLength = static_cast<int>(value);
            zoomTo->SetValue(value);
            console.RefreshItems();
        })
        .AddTo(*length);
    zoom->Add(start->Node().Parent());
    zoom->Add(length->Node().Parent());

    UpdateFilters();
    console.Refresh();
}

void ConsoleFoldout::UpdateFilters() {
    // The toggles for line numbers and case are built before the text group, so a call can come
    // while _filterGroup is still null.
    if (!_console || !_filterGroup) return;
    std::vector<std::string> filters;
    // A group that is switched off counts as no filter, whatever its toggles say: the console gets
    // an empty list and its frame is hidden.
    if (_filterGroup->Enabled()) filters = _filterGroup->CurrentFilter();
    _console->SetFrameVisible(!filters.empty());
    _console->SetFilters(filters, _console->lineConfig.invertFilter);
    _console->RefreshItems();
}

}  // namespace Helvanta::TesterGUI
