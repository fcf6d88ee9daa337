#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Template.h"
#include "ui/window/UILayerEnum.h"

class TooltipObject;
class TooltipObjectBase;

// The caller's handle to a bubble that fades in at a screen position, stays for a while and fades out.
class ITooltip {
public:
    virtual ~ITooltip() = default;
    virtual bool IsVisible() const = 0;
    virtual float GetTime() const = 0;
    // Does nothing while it is showing.
    virtual void Show(Vector2 position, UILayerEnum uiLayer) = 0;
    virtual void Show(Vector2 position, const Ref<SceneObject>& parent) = 0;
    virtual void Hide() = 0;
    // Takes the bubble away at once. It can be shown again.
    virtual void Dispose() = 0;
};

// What both kinds of tooltip share. The bubble is pooled, and goes with the handle.
class PooledTooltip : public Object, public ITooltip {
public:
    PooledTooltip(const PooledTooltip&) = delete;
    ~PooledTooltip() override;

    bool IsVisible() const override;
    float GetTime() const override { return _time; }
    void Show(Vector2 position, UILayerEnum uiLayer) override;
    void Show(Vector2 position, const Ref<SceneObject>& parent) override;
    void Hide() override;
    void Dispose() override;

    // For good: it could not get a bubble.
    bool Disposed() const { return _disposed; }

protected:
    PooledTooltip(float time, Template<> prefab) : _time(time), _prefab(std::move(prefab)) {}

private:
    virtual void Fill(TooltipObjectBase& bubble) const = 0;

    float _time;
    Template<> _prefab;
    Ref<TooltipObjectBase> _boundObject;
    bool _disposed = false;
};

// A finished text in a bubble. Without a template it uses the company's.
class Tooltip : public PooledTooltip {
public:
    Tooltip(std::string text, float time, const Template<TooltipObject>& tooltipPrefab = {});

    std::string Text;

private:
    void Fill(TooltipObjectBase& bubble) const override;
};

struct OpenTooltipGameEvent {
    Ref<Object> Opener;
};
