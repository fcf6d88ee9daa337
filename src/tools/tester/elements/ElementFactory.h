#pragma once

#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::TesterGUI {

class ITesterGUIService;

// Builds the tools' elements from the panel's own pieces (content/tools/TesterGUI_Elements.xml) and puts them into
// one container.
class ElementFactory : public IElementFactory {
public:
    // Into a new, empty container.
    ElementFactory();
    // The same, with a name that prefixes its log lines.
    explicit ElementFactory(std::string label);
    explicit ElementFactory(SceneObject& content);

    Ref<Button> AddButton(const std::string& label, Action callback) override;
    Ref<Foldout> AddSubFoldout(const std::string& name) override;
    Ref<Text> AddLabel(const std::string& label) override;
    Ref<Slider> AddSlider(const std::string& label) override;
    Ref<SceneObject> AddCopiableValue(const std::string& label, std::optional<std::string> value) override;
    Ref<SceneObject> AddValueLabel(const std::string& label, std::optional<std::string> value, bool copyable) override;
    Ref<SceneObject> AddValueLabel(const std::string& label, std::optional<std::string> value);
    Ref<Foldout> AddConfirmation(const std::string& foldoutName, Action confirmed) override;
    Ref<Toggle> AddToggle(const std::string& label, Changed<bool> callback, bool defaultValue) override;
    Ref<Toggle> AddToggle(const std::string& label, bool defaultValue, Changed<bool> callback);
    Ref<Dropdown> AddDropdownField(const std::string& label, Changed<const std::string&> callback,
                                   std::vector<std::string> choices) override;
    Ref<Foldout> AddOnOffToggle(const std::string& foldoutName, bool defaultValue, Action onAction,
                                Action offAction) override;
    Ref<Text> AddValueLabel(const std::string& name) override;
    std::unique_ptr<IElementFactory> AddSubFactory(const std::string& name);

    Ref<Button> GetButton(const std::string& label, Action callback) override;
    Ref<Slider> GetSlider(const std::string& label) override;
    Ref<Slider> GetSlider(const std::string& label, float lowValue, float highValue, float currentValue) override;
    Ref<Slider> GetSlider(const std::string& label, float defaultValue, Changed<float> callback) override;
    Ref<Slider> GetSlider(const std::string& label, const std::string& prefKey, float defaultValue,
                          Changed<float> callback) override;
    Ref<Foldout> GetSubFoldout(const std::string& name) override;
    Ref<Text> GetLabel(const std::string& label) override;
    Ref<Text> GetValueLabel(const std::string& name);
    Ref<Toggle> GetToggle(const std::string& label, Changed<bool> callback, bool defaultValue) override;
    Ref<Toggle> GetToggle(const std::string& label, bool defaultValue, Changed<bool> callback);
    Ref<Toggle> GetToggle(const std::string& label, const std::string& prefKey, Changed<bool> callback,
                          bool defaultValue) override;
    Ref<Dropdown> GetDropdownField(const std::string& label, Changed<const std::string&> callback,
                                   std::vector<std::string> choices) override;
    Ref<SceneObject> GetValueLabel(const std::string& label, std::optional<std::string> value, bool copyable) override;
    Ref<SceneObject> GetCopiableValue(const std::string& label, std::optional<std::string> value) override;
    Ref<Foldout> GetConfirmation(const std::string& foldoutName, Action confirmed) override;
    Ref<Foldout> GetOnOffToggle(const std::string& foldoutName, bool defaultValue, Action onAction, Action offAction);
    // A text line to type in, labelled; every change calls back.
    Ref<SceneObject> GetTextField(const std::string& label, const std::string& value,
                                  Changed<const std::string&> callback);

    SceneObject& Content() const override;
    void SetContent(SceneObject& content);
    void Clear() override;
    void Add(const Ref<SceneObject>& element) override;
    void LogResult(const std::string& message) override;
    // LogResult for later, when this factory may be gone: the callbacks of a tool's buttons outlive its factory.
    std::function<void(const std::string&)> ResultLogger() const;
    std::unique_ptr<IElementFactory> GetFactory(SceneObject& element) override;
    std::unique_ptr<IElementFactory> GetSubFactory(const std::string& name) override;

    // The panel's service; empty when the core has none.
    static Ref<ITesterGUIService> Service();
    // A clone of one of the panel's pieces, without a parent.
    static Ref<SceneObject> MakeElement(std::string_view pieceName);

protected:
    // Where Add... puts things: the container itself, or the open part of a foldout.
    SceneObject& Target() const;

    Ref<SceneObject> _content;
    Ref<SceneObject> _logTarget;
    std::string _label;
};

// The factory that the panel makes for each tool: its container is the tool's own foldout in the column.
class FoldoutFactory : public ElementFactory {
public:
    explicit FoldoutFactory(const ITesterGUIFoldout& tool);

    Ref<Foldout> GetToolFoldout() const;
};

}  // namespace Helvanta::TesterGUI
