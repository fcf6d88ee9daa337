#pragma once

// Something that saves work while it is off screen. A RendererableVisibilityComponent keeps it informed.
class IRenderable {
public:
    virtual ~IRenderable() = default;

    virtual bool IsRendererVisible() const = 0;
    virtual void SetIsRendererVisible(bool visible) = 0;
};
