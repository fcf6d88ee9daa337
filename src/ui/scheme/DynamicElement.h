#pragma once

#include "engine/scene/Component.h"

class UIWindowContainer;

class IDynamicElement {
public:
    virtual ~IDynamicElement() = default;

    // While set, UpdateVisuals does nothing; ForceUpdate still does.
    virtual bool DisableUpdating() const = 0;
    virtual void SetDisableUpdating(bool disable) = 0;
    virtual void UpdateVisuals(const UIWindowContainer& container) = 0;
    virtual void ForceUpdate(const UIWindowContainer& container) = 0;
};

// Takes one part of its object's look from the scheme of the event company being played.
// It never returns to the look it was given in its template, so it belongs on what only events show.
class DynamicElement : public Component, public IDynamicElement {
    REFLECTED(DynamicElement);

    bool DisableUpdating() const override { return _disableUpdating; }
    void SetDisableUpdating(bool disable) override { _disableUpdating = disable; }
    void UpdateVisuals(const UIWindowContainer& container) override;
    void ForceUpdate(const UIWindowContainer& container) override { UpdateElement(container); }

    // The slot of the scheme; content/settings/UISchemesEditorSettings.json names them.
    int Id = 0;

protected:
    void OnEnable() override;
    void OnDisable() override { _dispose.Dispose(); }
    virtual void UpdateElement(const UIWindowContainer& container) = 0;

    void ReportMissing(std::string_view what, int id) const;

private:
    bool _disableUpdating = false;
    Subscription _dispose;
};
