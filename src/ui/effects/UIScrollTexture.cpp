#include "ui/effects/UIScrollTexture.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"

DESCRIBE(UIScrollTexture) { type.Base<Component>().Field("speed", &UIScrollTexture::speed); }

void UIScrollTexture::Start() { _image = GetComponent<Image>(); }

void UIScrollTexture::Update() {
    const Rect uv = _image->UvRect();
    // Whole tiles are dropped, or the offset would lose its precision in a long sitting.
    const Vector2 offset = glm::fract(uv.Min() + speed * Time::DeltaTime());
    _image->SetUvRect({offset.x, offset.y, uv.width, uv.height});
}
