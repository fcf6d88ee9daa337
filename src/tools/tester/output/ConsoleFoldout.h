#pragma once

#include <memory>

#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::TesterGUI {

class ElementFactory;
class OutputPanel;
struct ConsoleConfiguration;
struct ConsoleLineHandlerConfiguration;

// A group of filter strings, each ticked on or off, that counts only while the group is enabled.
class FilterSubFoldout {
public:
    explicit FilterSubFoldout(IElementFactory& factory) : _factory(&factory) {}
    virtual ~FilterSubFoldout() = default;

    virtual std::vector<std::string> GetFilterOptions() const = 0;
    virtual std::string Name() const = 0;
    virtual Ref<Foldout> GetVisualElement();

    std::vector<std::string> CurrentFilter() const { return _enabled ? _currentFilter : std::vector<std::string>{}; }
    bool Enabled() const { return _enabled; }

    std::function<void()> onChanged;

protected:
    virtual void SetGroupEnabled(bool enabled);
    virtual void AfterOptions(IElementFactory& inside) {}
    virtual void DecorateOption(Toggle& toggle, const std::string& option) {}
    void Include(const std::string& option, bool included);
    void Changed() {
        if (onChanged) onChanged();
    }

    IElementFactory* _factory;
    Ref<Foldout> _content;
    bool _enabled = false;
    Ref<Toggle> _enableToggle;
    std::vector<Ref<Toggle>> _createdToggles;
    std::vector<std::string> _currentFilter;
    bool _defaultFilterValue = true;
};

// The preconfigured strings of the console configuration, and one of the tester's own.
class StringFilter : public FilterSubFoldout {
public:
    StringFilter(IElementFactory& factory, ConsoleLineHandlerConfiguration& config, std::string label);

    std::vector<std::string> GetFilterOptions() const override;
    std::string Name() const override { return "Preconfigured Filters"; }
    Ref<Foldout> GetVisualElement() override;

private:
    void SetGroupEnabled(bool enabled) override;
    void AfterOptions(IElementFactory& inside) override;

    std::string _label;
    ConsoleLineHandlerConfiguration* _config;
    Ref<SceneObject> _customField;
    Ref<Toggle> _useCustom;
    std::string _customText;
};

// The colour rules: a ticked rule colours the lines that contain its string.
class ColorSubFilter : public FilterSubFoldout {
public:
    ColorSubFilter(IElementFactory& factory, ConsoleLineHandlerConfiguration& config)
        : FilterSubFoldout(factory), _config(&config) {}

    std::vector<std::string> GetFilterOptions() const override;
    std::string Name() const override { return "Custom colors"; }
    Ref<Foldout> GetVisualElement() override;

private:
    void SetGroupEnabled(bool enabled) override;
    void DecorateOption(Toggle& toggle, const std::string& option) override;

    ConsoleLineHandlerConfiguration* _config;
};

// The console's settings: show, clear, scroll, line numbers, matching, colours, filters and a substring zoom.
class ConsoleFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Console"; }
    void FillContent(IElementFactory& factory) override;

    // The section's foldout, while the panel shows it.
    Ref<Foldout> FoldoutElement() const;

private:
    void UpdateFilters();

    Ref<SceneObject> _foldout;
    OutputPanel* _console = nullptr;
    std::unique_ptr<ColorSubFilter> _colors;
    std::unique_ptr<StringFilter> _filterGroup;
};

}  // namespace Helvanta::TesterGUI
