/*
 * Builds the panel's controls by cloning named pieces of one template and wiring their callbacks.
 * The Get methods for single controls return them unattached, and the Add methods also put them
 * into Target, which is the content element itself or the inside of its foldout. Initial values
 * are set before the caller's callback is subscribed, so building a control does not call it.
 * FoldoutFactory uses the same methods with a tool's own foldout as its content.
 */
#include "tools/tester/elements/ElementFactory.h"

#include "engine/app/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LinearLayout.h"
#include "sdk/core/Core.h"
#include "tools/tester/PrefsParam.h"
#include "tools/tester/UIStyles.h"
#include "tools/tester/elements/Foldout.h"

namespace Helvanta::TesterGUI {

namespace {

const Template<> Pieces("tools/TesterGUI_Elements");

Ref<SceneObject> NewContainer() {
    const Ref<SceneObject> container = SceneObject::Create("Container");
    container->AddComponent<RectTransform>()->SetFit(Fit::Height);
    container->AddComponent<ColumnLayout>()->SetSpacing(8);
    return container;
}

// A piece without a Label, or whose Label has no text, keeps its look and gets no caption.
void SetCaption(const SceneObject& element, const std::string& text) {
    if (const Ref<SceneObject> label = element.FindDescendant("Label")) {
        if (const Ref<Text> caption = label->GetComponent<Text>()) caption->SetText(text);
    }
}

std::string ValueText(float value) { return fmt::format("{}", value); }

}  // namespace

ElementFactory::ElementFactory() : _content(NewContainer()) {}
ElementFactory::ElementFactory(std::string label) : _content(NewContainer()), _label(std::move(label)) {}
// Wraps an element that already exists; if it carries a Foldout, additions go inside that foldout.
ElementFactory::ElementFactory(SceneObject& content) : _content(&content) {}

Ref<SceneObject> ElementFactory::MakeElement(std::string_view pieceName) {
    const Ref<SceneObject> piece = Pieces->FindDescendant(pieceName);
    // A missing piece stops the build with its name in the error, instead of handing an empty
    // reference to callers that use it unchecked.
    if (!piece) throw DataError(fmt::format("tools/TesterGUI_Elements has no piece {}", pieceName));
    return Clone(*piece);
}

Ref<ITesterGUIService> ElementFactory::Service() { return Core::GetService<ITesterGUIService>(); }

SceneObject& ElementFactory::Content() const { return *_content; }
void ElementFactory::SetContent(SceneObject& content) { _content = &content; }

// Looked up on each call, so it follows SetContent and the switch of content in FoldoutFactory.
SceneObject& ElementFactory::Target() const {
    if (const Ref<Foldout> foldout = _content->GetComponent<Foldout>()) return foldout->Content();
    return *_content;
}

// Empties Target rather than the content element, so a factory on a foldout clears the inside and
// keeps the foldout itself.
void ElementFactory::Clear() {
    for (const Ref<SceneObject>& child : Target().Children()) child->Destroy();
    // Destruction waits for the end of the frame; the container must look empty at once.
    for (const Ref<SceneObject>& child : Target().Children()) child->SetParent({});
}

void ElementFactory::Add(const Ref<SceneObject>& element) { element->SetParent(&Target()); }

void ElementFactory::LogResult(const std::string& message) { ResultLogger()(message); }

std::function<void(const std::string&)> ElementFactory::ResultLogger() const {
    // Captures copies of the target and label instead of the factory, so the function can be kept
    // and called after the factory is gone.
    return [target = _logTarget, label = _label](const std::string& message) {
        if (target) {
            const Ref<SceneObject> line = MakeElement("Label");
            line->GetComponent<Text>()->SetText(message);
            // A target with a foldout gets the line inside it, any other target gets it as a
            // direct child. The message goes to the engine log in both cases, and also without a
            // target.
            const Ref<Foldout> foldout = target->GetComponent<Foldout>();
            line->SetParent(foldout ? &foldout->Content() : target.Get());
        }
        EngineLog::Info("[" + label + "] " + message);
    };
}

std::unique_ptr<IElementFactory> ElementFactory::GetFactory(SceneObject& element) {
    return std::make_unique<ElementFactory>(element);
}

std::unique_ptr<IElementFactory> ElementFactory::GetSubFactory(const std::string& name) {
    // Attaches the new foldout at once, despite the Get in the name. The returned factory receives
    // only the element, not this factory's label or log target.
    const Ref<Foldout> foldout = AddSubFoldout(name);
    return std::make_unique<ElementFactory>(foldout->Node());
}

std::unique_ptr<IElementFactory> ElementFactory::AddSubFactory(const std::string& name) { return GetSubFactory(name); }

// Buttons

Ref<Button> ElementFactory::GetButton(const std::string& label, Action callback) {
    const Ref<SceneObject> element = MakeElement("Button");
    SetCaption(*element, label);
    const Ref<Button> button = element->GetComponent<Button>();
    // An empty callback gives a button without a handler. Clicks on a button made here are not
    // reported on the status line; AddButton adds that.
    if (callback) button->Keep(button->OnClick().Subscribe(std::move(callback)));
    return button;
}

Ref<Button> ElementFactory::AddButton(const std::string& label, Action callback) {
    // The wrapper is never empty, even when the callback is, so the callback needs its own test
    // inside. The status goes out first and therefore appears even if the callback throws.
    const Ref<Button> button = GetButton(label, [label, callback = std::move(callback)] {
        if (const Ref<ITesterGUIService> service = Service()) service->DisplayStatus(label + " clicked");
        if (callback) callback();
    });
    Add(&button->Node());
    return button;
}

// Labels

Ref<Text> ElementFactory::GetLabel(const std::string& label) {
    const Ref<Text> text = MakeElement("Label")->GetComponent<Text>();
    text->SetText(label);
    return text;
}

Ref<Text> ElementFactory::AddLabel(const std::string& label) {
    const Ref<Text> text = GetLabel(label);
    Add(&text->Node());
    return text;
}

// This one-argument form makes a single styled text; the overloads that take a value build a whole
// row.
Ref<Text> ElementFactory::GetValueLabel(const std::string& name) {
    const Ref<Text> text = GetLabel(name);
    UIStyles::AddClass(text->Node(), UIStyles::valueDescriptionClass);
    return text;
}

Ref<Text> ElementFactory::AddValueLabel(const std::string& name) {
    const Ref<Text> text = GetValueLabel(name);
    Add(&text->Node());
    return text;
}

// Sliders

Ref<Slider> ElementFactory::GetSlider(const std::string& label) {
    const Ref<SceneObject> element = MakeElement("Slider");
    const Ref<Text> caption = element->Find("Label")->GetComponent<Text>();
    caption->SetText(label);
    UIStyles::AddClass(caption->Node(), UIStyles::sliderLabelClass);
    // The slider sits on the Control child, not on the cloned element, so whoever places it must
    // move the parent of its node.
    const Ref<Slider> slider = element->Find("Control")->GetComponent<Slider>();
    UIStyles::AddClass(*element, UIStyles::sliderClass);
    const Ref<Text> shown = element->Find("Value")->GetComponent<Text>();
    UIStyles::AddClass(shown->Node(), UIStyles::sliderValueClass);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(0);
    // Written by hand because the value was set without notifying and the handler that updates the
    // text is subscribed only below.
    shown->SetText(ValueText(slider->Value()));
    slider->Keep(slider->OnValueChanged().Subscribe([shown](float value) {
        if (shown) shown->SetText(ValueText(value));
    }));
    return slider;
}

Ref<Slider> ElementFactory::GetSlider(const std::string& label, float lowValue, float highValue, float currentValue) {
    const Ref<Slider> slider = GetSlider(label);
    slider->SetMinValue(lowValue);
    slider->SetMaxValue(highValue);
    // Set after the range, so that a value of 30 between 10 and 50 does not meet the default range
    // of 0 to 1. It notifies, which brings the shown number up to date.
    slider->SetValue(currentValue);
    return slider;
}

Ref<Slider> ElementFactory::GetSlider(const std::string& label, float defaultValue, Changed<float> callback) {
    const Ref<Slider> slider = GetSlider(label);
    slider->SetValue(defaultValue);
    // Subscribed after the default is set, so the callback hears only later changes. The range
    // stays 0 to 1.
    if (callback) slider->Keep(slider->OnValueChanged().Subscribe(std::move(callback)));
    return slider;
}

Ref<Slider> ElementFactory::GetSlider(const std::string& label, const std::string& prefKey, float defaultValue,
                                      Changed<float> callback) {
    const Ref<Slider> slider = GetSlider(label);
    // Shared because the handler below outlives this call and needs the same parameter object.
    const auto stored = std::make_shared<FloatParam>(prefKey, defaultValue);
    slider->SetValue(stored->HasValue() ? stored->Value() : defaultValue);
    slider->Keep(slider->OnValueChanged().Subscribe([stored, callback = std::move(callback)](float value) {
        // Stored before the callback runs, so a callback that reads the preference finds the new
        // value. The starting value was set before this handler existed and is not written back.
        stored->SetValue(value);
        if (callback) callback(value);
    }));
    return slider;
}

Ref<Slider> ElementFactory::AddSlider(const std::string& label) {
    const Ref<Slider> slider = GetSlider(label);
    // Adds the whole row with caption and number; the slider's own node is only the Control part
    // of it.
    Add(slider->Node().Parent());
    return slider;
}

// Foldouts

Ref<Foldout> ElementFactory::GetSubFoldout(const std::string& name) {
    const Ref<SceneObject> element = MakeElement("Foldout");
    const Ref<Foldout> foldout = element->GetComponent<Foldout>();
    foldout->SetTitle(name);
    // Starts closed, without telling anyone who listens for the change.
    foldout->SetValueWithoutNotify(false);
    UIStyles::AddClass(*element, UIStyles::subFoldout);
    return foldout;
}

Ref<Foldout> ElementFactory::AddSubFoldout(const std::string& name) {
    const Ref<Foldout> foldout = GetSubFoldout(name);
    Add(&foldout->Node());
    return foldout;
}

Ref<Foldout> ElementFactory::GetConfirmation(const std::string& foldoutName, Action confirmed) {
    const Ref<Foldout> foldout = GetSubFoldout(foldoutName);
    // A factory on the foldout's node, whose Target is the inside of the foldout, so both buttons
    // appear when it is opened.
    ElementFactory inside(foldout->Node());
    // Cancel only closes the foldout. Confirm runs the action and leaves the foldout open, so an
    // action that should close it has to do so itself.
    const Ref<Button> cancel = inside.GetButton("Cancel", [weak = foldout] {
        if (weak) weak->SetValue(false);
    });
    UIStyles::AddClass(cancel->Node(), UIStyles::cancelButton);
    inside.Add(&cancel->Node());
    const Ref<Button> confirm = inside.GetButton("Confirm", std::move(confirmed));
    UIStyles::AddClass(confirm->Node(), UIStyles::confirmButton);
    inside.Add(&confirm->Node());
    return foldout;
}

Ref<Foldout> ElementFactory::AddConfirmation(const std::string& foldoutName, Action confirmed) {
    const Ref<Foldout> foldout = GetConfirmation(foldoutName, std::move(confirmed));
    Add(&foldout->Node());
    return foldout;
}

Ref<Foldout> ElementFactory::GetOnOffToggle(const std::string& foldoutName, bool, Action onAction, Action offAction) {
    const Ref<SceneObject> element = MakeElement("Foldout");
    const Ref<Foldout> foldout = element->GetComponent<Foldout>();
    foldout->SetTitle(foldoutName);
    // As in GetConfirmation, the inner factory places both buttons in the foldout's content. Each
    // one just runs its action; no state is kept between clicks.
    ElementFactory inside(*element);
    const Ref<Button> on = inside.GetButton("On", std::move(onAction));
    UIStyles::AddClass(on->Node(), UIStyles::onClass);
    inside.Add(&on->Node());
    const Ref<Button> off = inside.GetButton("Off", std::move(offAction));
    UIStyles::AddClass(off->Node(), UIStyles::offClass);
    inside.Add(&off->Node());
    return foldout;
}

Ref<Foldout> ElementFactory::AddOnOffToggle(const std::string& foldoutName, bool defaultValue, Action onAction,
                                            Action offAction) {
    const Ref<Foldout> foldout = GetOnOffToggle(foldoutName, defaultValue, std::move(onAction), std::move(offAction));
    Add(&foldout->Node());
    return foldout;
}

// Toggles

Ref<Toggle> ElementFactory::GetToggle(const std::string& label, Changed<bool> callback, bool defaultValue) {
    const Ref<SceneObject> element = MakeElement("Toggle");
    SetCaption(*element, label);
    UIStyles::AddClass(*element, UIStyles::toggleClass);
    const Ref<Toggle> toggle = element->GetComponent<Toggle>();
    // Set without notifying and before the subscription, so the callback is not called for the
    // initial state.
    toggle->SetIsOnWithoutNotify(defaultValue);
    if (callback) toggle->Keep(toggle->OnValueChanged().Subscribe(std::move(callback)));
    return toggle;
}

// Takes the same arguments in another order and forwards to the overload above.
Ref<Toggle> ElementFactory::GetToggle(const std::string& label, bool defaultValue, Changed<bool> callback) {
    return GetToggle(label, std::move(callback), defaultValue);
}

Ref<Toggle> ElementFactory::GetToggle(const std::string& label, const std::string& prefKey, Changed<bool> callback,
                                      bool defaultValue) {
    const auto stored = std::make_shared<BoolParam>(prefKey, defaultValue);
    // Starts from the stored value, with the default handed to the parameter. The handler that
    // stores changes is added afterwards, so making the toggle writes nothing.
    const Ref<Toggle> toggle = GetToggle(label, std::move(callback), stored->Value());
    toggle->Keep(toggle->OnValueChanged().Subscribe([stored](bool on) { stored->SetValue(on); }));
    return toggle;
}

Ref<Toggle> ElementFactory::AddToggle(const std::string& label, Changed<bool> callback, bool defaultValue) {
    const Ref<Toggle> toggle = GetToggle(label, std::move(callback), defaultValue);
    Add(&toggle->Node());
    return toggle;
}

Ref<Toggle> ElementFactory::AddToggle(const std::string& label, bool defaultValue, Changed<bool> callback) {
    return AddToggle(label, std::move(callback), defaultValue);
}

// Drop-downs and text

Ref<Dropdown> ElementFactory::GetDropdownField(const std::string& label, Changed<const std::string&> callback,
                                               std::vector<std::string> choices) {
    // Checked before the piece is cloned, so a refused call leaves no stray element behind.
    if (!callback) throw std::invalid_argument("A drop-down field needs a callback");
    const Ref<SceneObject> element = MakeElement("Dropdown");
    UIStyles::AddClass(*element, UIStyles::dropdownFieldClass);
    const Ref<Dropdown> dropdown = element->GetComponent<Dropdown>();
    dropdown->SetLabel(label);
    dropdown->SetChoices(choices);
    // The first choice is selected before the callback is subscribed and so is not reported. With
    // no choices the value stays as the piece has it.
    if (!choices.empty()) dropdown->SetValue(choices.front());
    dropdown->Keep(dropdown->OnValueChanged().Subscribe(std::move(callback)));
    return dropdown;
}

Ref<Dropdown> ElementFactory::AddDropdownField(const std::string& label, Changed<const std::string&> callback,
                                               std::vector<std::string> choices) {
    const Ref<Dropdown> dropdown = GetDropdownField(label, std::move(callback), std::move(choices));
    Add(&dropdown->Node());
    return dropdown;
}

Ref<SceneObject> ElementFactory::GetTextField(const std::string& label, const std::string& value,
                                              Changed<const std::string&> callback) {
    const Ref<SceneObject> element = MakeElement("TextField");
    // The label is shown as the placeholder, so it is not a separate caption beside the field.
    element->Find("Placeholder")->GetComponent<Text>()->SetText(label);
    const Ref<InputField> field = element->GetComponent<InputField>();
    field->SetTextWithoutNotify(value);
    if (callback) field->Keep(field->OnValueChanged().Subscribe(std::move(callback)));
    return element;
}

// Value rows

Ref<SceneObject> ElementFactory::GetValueLabel(const std::string& label, std::optional<std::string> value,
                                               bool copyable) {
    // The box holds a row with the name, and the value is added to the box after it. A copy button
    // joins the name in the row, not the value.
    const Ref<SceneObject> box = MakeElement("ValueRow");
    UIStyles::AddClass(*box, UIStyles::valueBoxClass);
    const Ref<SceneObject> row = box->Find("Row");
    const Ref<Text> name = row->Find("Name")->GetComponent<Text>();
    name->SetText(label);
    UIStyles::AddClass(name->Node(), UIStyles::dimText);
    // A missing value shows "no value" and gets no copy button, even if copyable is set. An empty
    // string counts as a value and takes the path below.
    if (!value) {
        GetValueLabel("no value")->Node().SetParent(box);
        return box;
    }
    GetLabel(*value)->Node().SetParent(box);
    if (copyable) {
        // The button keeps its own copy of the text, so it copies the value as it was when the row
        // was built.
        const Ref<Button> copy = GetButton("Copy", [text = *value] { Clipboard::SetText(text); });
        UIStyles::AddClass(copy->Node(), UIStyles::valueCopyClass);
        copy->Node().GetComponent<RectTransform>()->SetWidth(110);
        copy->Node().GetComponent<RectTransform>()->SetHeight(44);
        copy->Node().SetParent(row);
    }
    return box;
}

Ref<SceneObject> ElementFactory::GetCopiableValue(const std::string& label, std::optional<std::string> value) {
    return GetValueLabel(label, std::move(value), true);
}

Ref<SceneObject> ElementFactory::AddValueLabel(const std::string& label, std::optional<std::string> value,
                                               bool copyable) {
    const Ref<SceneObject> box = GetValueLabel(label, std::move(value), copyable);
    Add(box);
    return box;
}

Ref<SceneObject> ElementFactory::AddValueLabel(const std::string& label, std::optional<std::string> value) {
    // Without the third argument the row has no copy button.
    return AddValueLabel(label, std::move(value), false);
}

Ref<SceneObject> ElementFactory::AddCopiableValue(const std::string& label, std::optional<std::string> value) {
    return AddValueLabel(label, std::move(value), true);
}

// The tool's own foldout

FoldoutFactory::FoldoutFactory(const ITesterGUIFoldout& tool) : ElementFactory(tool.Name()) {
    const Ref<Foldout> foldout = MakeElement("Foldout")->GetComponent<Foldout>();
    // The label is the tool's name, which the base constructor stored; the same text prefixes its
    // lines in the engine log.
    foldout->SetTitle(_label);
    foldout->SetValueWithoutNotify(false);
    UIStyles::AddClass(foldout->Node(), UIStyles::toolbarFoldout);
    // The base constructor made a plain container that is not needed here. It is destroyed before
    // _content is redirected, while it can still be reached.
    _content->Destroy();
    _content = &foldout->Node();
    // From here on, results logged through this factory also appear as lines inside the tool's
    // foldout.
    _logTarget = _content;
}

Ref<Foldout> FoldoutFactory::GetToolFoldout() const { return _content->GetComponent<Foldout>(); }

}  // namespace Helvanta::TesterGUI
