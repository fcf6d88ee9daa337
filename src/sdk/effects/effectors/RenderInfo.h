/*
 * Declares one interface for reading and changing how an object is drawn, with an adapter each for
 * canvas groups, graphics and renderers. For creates the matching adapter, and the caller owns it.
 * The adapters refer to a component and do not own it. Only the renderer's adapter takes property
 * blocks, so callers ask SupportsPropertyBlock before using them.
 */
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

class SceneObject;

namespace Helvanta::Effects::Internal {

// Each renderer keeps a material of its own, which serves as its property block.
using MaterialPropertyBlock = ::Material;

// What an alpha effector fades: a canvas group, a UI graphic or a renderer, behind one face.
class RenderInfo {
public:
    // Virtual because For returns adapters as pointers to this base, and they are destroyed
    // through it.
    virtual ~RenderInfo() = default;

    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // When this is false, setting a block only logs an error and getting one returns an empty
    // material.
    virtual bool SupportsPropertyBlock() const = 0;
    virtual void SetMaterialPropertyBlock(const MaterialPropertyBlock& block) = 0;
    virtual MaterialPropertyBlock GetMaterialPropertyBlock() = 0;
    // The adapter or its renderer owns the material, so callers must not delete it. It is null
    // when a renderer's adapter has lost its renderer.
    virtual ::Material* GetRenderingMaterial() = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;

    // The first of a canvas group, a graphic and a renderer on the object; null without any.
    static std::unique_ptr<RenderInfo> For(const SceneObject& object);
};

// Alpha is the one property that can be changed here; setting a colour, disabling and enabling
// only log.
class CanvasGroupRenderInfo final : public RenderInfo {
public:
    explicit CanvasGroupRenderInfo(CanvasGroup& group) : _group(&group) {}

    // Constant white with alpha 1, whatever the group's alpha is; the actual value comes from
    // Alpha.
    Color GetColor() const override { return {1, 1, 1, 1}; }
    void SetColor(Color color) override;
    float Alpha() const override;
    void SetAlpha(float alpha) override;
    bool SupportsPropertyBlock() const override { return false; }
    void SetMaterialPropertyBlock(const MaterialPropertyBlock& block) override;
    MaterialPropertyBlock GetMaterialPropertyBlock() override;
    ::Material* GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

private:
    Ref<CanvasGroup> _group;
    ::Material _empty;
};

// Reads and writes the graphic's colour directly and keeps no copy for it, so colour changes made
// elsewhere show up in GetColor and Alpha at once.
class GraphicRenderInfo final : public RenderInfo {
public:
    explicit GraphicRenderInfo(Graphic& graphic) : _graphic(&graphic) {}

    Color GetColor() const override;
    void SetColor(Color color) override;
    // With the graphic gone this is the alpha of a default Color, not necessarily 0 as for a
    // canvas group.
    float Alpha() const override { return GetColor().a; }
    void SetAlpha(float alpha) override;
    bool SupportsPropertyBlock() const override { return false; }
    void SetMaterialPropertyBlock(const MaterialPropertyBlock& block) override;
    MaterialPropertyBlock GetMaterialPropertyBlock() override;
    ::Material* GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

private:
    Ref<Graphic> _graphic;
    ::Material _material;
};

// Works through a material copy that is edited and then set on the renderer as a whole.
class RendererRenderInfo final : public RenderInfo {
public:
    // Throws std::invalid_argument without a renderer.
    explicit RendererRenderInfo(Drawable* renderer);

    Color GetColor() const override;
    void SetColor(Color color) override;
    float Alpha() const override;
    void SetAlpha(float alpha) override;
    bool SupportsPropertyBlock() const override { return true; }
    void SetMaterialPropertyBlock(const MaterialPropertyBlock& block) override;
    // Returns a copy, so edits take effect only when they are passed to SetMaterialPropertyBlock.
    MaterialPropertyBlock GetMaterialPropertyBlock() override { return PropertyBlock; }
    ::Material* GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

    // Filled from the renderer at construction and not refreshed later. SetColor and SetAlpha each
    // change their part of it and push the result, so a fade to alpha 0.5 keeps the colour set
    // before.
    MaterialPropertyBlock PropertyBlock;

private:
    Ref<Drawable> _renderer;
};

}  // namespace Helvanta::Effects::Internal
