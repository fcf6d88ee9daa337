#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

class Button;
class SceneObject;
class Slider;
class Text;
class Toggle;

namespace Helvanta::TesterGUI {

class Dropdown;
class Foldout;
class IElementFactory;

// The hidden tester panel. It opens on the launcher gesture or on request, and lists one foldout per tool.
class ITesterGUIService : public virtual ICoreService {
public:
    // Binds the panel to its document once that is on the screen; only then does the panel count as visible.
    virtual void AttachToDocument(SceneObject& document) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;

    virtual void ShowFPSCounter() = 0;
    virtual void HideFPSCounter() = 0;
    virtual void PlaceFPSMarker(const std::string& description) = 0;
    // x, y, width and height as fractions of the screen, y from the top.
    virtual void SetFPSPosition(Rect normalizedRect) = 0;

    // The status line; dropped while the panel is hidden.
    virtual void DisplayStatus(const std::string& message) = 0;

    // True when the panel became visible, false when it was hidden.
    Event<bool> OnVisibilityChanged;
};

// One tool of the panel. A module adds its own by registering the class in its folder (FoldoutRegistry).
class ITesterGUIFoldout {
public:
    virtual ~ITesterGUIFoldout() = default;

    // The foldout's title, and the name under which the panel remembers the last opened tool.
    virtual std::string Name() const = 0;
    // Called on every showing of the panel, each time with a fresh container: build from scratch.
    virtual void FillContent(IElementFactory& factory) = 0;
};

// A tool that wants to hear when the panel's service creates it and when the service stops.
class IStartOnTesterGUIServiceInitialize {
public:
    virtual ~IStartOnTesterGUIServiceInitialize() = default;

    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;
};

// A scene component whose float the "Custom Params" tool edits.
class ICustomParameter {
public:
    virtual ~ICustomParameter() = default;

    virtual std::string ParameterName() const = 0;
    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;
    // x is the lowest value, y the highest.
    virtual Vector2 Range() const = 0;
    virtual SceneObject& Carrier() const = 0;
    std::string CarrierName() const;
};

// How tools build their content, so that every tool looks alike, reports alike and remembers its settings alike.
// Add... appends what it makes to Content(); Get... only makes it, except GetSubFactory.
class IElementFactory {
public:
    using Action = std::function<void()>;
    template <class T>
    using Changed = std::function<void(T)>;

    virtual ~IElementFactory() = default;

    // A click first shows "<label> clicked" on the status line.
    virtual Ref<Button> AddButton(const std::string& label, Action callback) = 0;
    virtual Ref<Foldout> AddSubFoldout(const std::string& name) = 0;
    virtual Ref<Text> AddLabel(const std::string& label) = 0;
    virtual Ref<Slider> AddSlider(const std::string& label) = 0;
    virtual Ref<SceneObject> AddCopiableValue(const std::string& label, std::optional<std::string> value) = 0;
    virtual Ref<SceneObject> AddValueLabel(const std::string& label, std::optional<std::string> value,
                                           bool copyable) = 0;
    virtual Ref<Foldout> AddConfirmation(const std::string& foldoutName, Action confirmed) = 0;
    virtual Ref<Toggle> AddToggle(const std::string& label, Changed<bool> callback, bool defaultValue) = 0;
    virtual Ref<Dropdown> AddDropdownField(const std::string& label, Changed<const std::string&> callback,
                                           std::vector<std::string> choices) = 0;
    virtual Ref<Foldout> AddOnOffToggle(const std::string& foldoutName, bool defaultValue, Action onAction,
                                        Action offAction) = 0;
    // A label with the value-description look.
    virtual Ref<Text> AddValueLabel(const std::string& name) = 0;

    virtual Ref<Button> GetButton(const std::string& label, Action callback) = 0;
    // Range 0 to 1, value 0, with a label that shows the value.
    virtual Ref<Slider> GetSlider(const std::string& label) = 0;
    virtual Ref<Slider> GetSlider(const std::string& label, float lowValue, float highValue, float currentValue) = 0;
    virtual Ref<Slider> GetSlider(const std::string& label, float defaultValue, Changed<float> callback) = 0;
    // Remembered on the device under the key; the stored value calls nothing when the slider is made.
    virtual Ref<Slider> GetSlider(const std::string& label, const std::string& prefKey, float defaultValue,
                                  Changed<float> callback) = 0;
    virtual Ref<Foldout> GetSubFoldout(const std::string& name) = 0;
    virtual Ref<Text> GetLabel(const std::string& label) = 0;
    // The value given here calls nothing; later changes call the callback.
    virtual Ref<Toggle> GetToggle(const std::string& label, Changed<bool> callback, bool defaultValue) = 0;
    virtual Ref<Toggle> GetToggle(const std::string& label, const std::string& prefKey, Changed<bool> callback,
                                  bool defaultValue) = 0;
    // The first choice starts selected.
    virtual Ref<Dropdown> GetDropdownField(const std::string& label, Changed<const std::string&> callback,
                                           std::vector<std::string> choices) = 0;
    // "no value" stands in for an absent value; a copyable row has a Copy button.
    virtual Ref<SceneObject> GetValueLabel(const std::string& label, std::optional<std::string> value,
                                           bool copyable) = 0;
    virtual Ref<SceneObject> GetCopiableValue(const std::string& label, std::optional<std::string> value) = 0;
    // Cancel folds it up again; Confirm runs the action.
    virtual Ref<Foldout> GetConfirmation(const std::string& foldoutName, Action confirmed) = 0;

    virtual SceneObject& Content() const = 0;
    virtual void Clear() = 0;
    virtual void Add(const Ref<SceneObject>& element) = 0;
    // A line under the tool and in the log, prefixed with the tool's name.
    virtual void LogResult(const std::string& message) = 0;
    // A factory for another container; nothing is appended.
    virtual std::unique_ptr<IElementFactory> GetFactory(SceneObject& element) = 0;
    // Appends a sub-foldout and returns a factory that fills it.
    virtual std::unique_ptr<IElementFactory> GetSubFactory(const std::string& name) = 0;
};

}  // namespace Helvanta::TesterGUI
