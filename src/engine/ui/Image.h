#pragma once

#include <optional>
#include <string>

#include "engine/core/reflection/Enum.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

enum class ImageMode { Simple, Sliced, Tiled };
DESCRIBE_ENUM(ImageMode, Simple, Sliced, Tiled);

// Fills grow from the left, from the bottom, or clockwise from the top, unless reversed.
enum class FillMethod { Horizontal, Vertical, Radial };
DESCRIBE_ENUM(FillMethod, Horizontal, Vertical, Radial);

// A sprite or texture; or, as long as it was never given one, a rounded gradient shape. Either can be partly filled.
class Image : public Graphic {
    REFLECTED(Image);

    // An empty sprite draws nothing.
    Sprite GetSprite() const { return _sprite.value_or(Sprite()); }
    void SetSprite(Sprite sprite);
    void SetSprite(std::string_view name) { SetSprite(Sprite(name)); }
    void SetTexture(std::shared_ptr<Texture> texture) { SetSprite(Sprite(std::move(texture))); }
    void SetPreserveAspect(bool preserve);
    // How many pixels its rectangle covered when it was last painted; none before.
    Vector2 PaintedPixels() const { return _paintedPixels; }
    // The part of the sprite that shows; for tiles, its position shifts the pattern.
    Rect UvRect() const { return _uv; }
    void SetUvRect(Rect uv);

    // To change it: the image is painted afresh.
    Shape& GetShape() {
        Repaint();
        return _shape;
    }
    // A gradient by its name in content/styles/tones.json. An unknown name throws.
    const std::string& Tone() const { return _tone; }
    void SetTone(const std::string& name);

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method);

    void Paint(Painter& painter) override;
    float PreferredWidth() override { return _sprite ? _sprite->Size().x : 0; }
    float PreferredHeight(float width) override;
    void CollectFaults(std::vector<std::string>& faults) override;
    bool ReportsChanges() const override { return true; }

protected:
    bool LooksAsNoted() override;
    void NoteLooks() override { _notedLooks = CurrentLooks(); }

private:
    // All that Paint reads of it, but the colour.
    struct Looks {
        std::optional<Sprite> sprite;
        ImageMode mode{};
        bool preserveAspect = false;
        Vector4 border;
        Vector2 tileSize;
        Rect uv;
        Shape shape;
        float fillAmount = 0;
        FillMethod fillMethod{};
        bool fillReversed = false;
        bool additive = false;
        bool operator==(const Looks&) const = default;
    };
    Looks CurrentLooks() const;

    Rect FilledPart() const;
    void PaintSprite(Painter& painter, Rect rect) const;
    void PaintShape(Painter& painter, const Rect& rect) const;
    void PaintRadial(Painter& painter, const Rect& rect) const;

    std::optional<Sprite> _sprite;
    ImageMode _mode = ImageMode::Simple;
    bool _preserveAspect = true;
    Vector4 _border;
    Vector2 _tileSize;
    Rect _uv{0, 0, 1, 1};
    std::string _tone;
    Shape _shape;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Horizontal;
    bool _fillReversed = false;
    bool _additive = false;
    Looks _notedLooks;
    Vector2 _paintedPixels{0};
};
