/*
 * Builds an outlined sprite from nine child images: eight tinted copies, shifted around an
 * untinted one. CreateElements finds or makes the children and then has PlaceOutline set their
 * offsets and hide the diagonals unless the outline is rich. Changing the thickness or the
 * richness goes through the same path, so both also work before Awake.
 */
#include "ui/widgets/OutlinedSprite.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

struct Copy {
    const char* name;
    Vector2 direction;
};

// MainImage must stay last: CreateElements leaves the last entry untinted, and AllImages tests
// only that one.
const Copy Copies[] = {{"TopImage", {0, 1}},          {"TopRightImage", {1, 1}}, {"RightImage", {1, 0}},
                       {"BottomRightImage", {1, -1}}, {"BottomImage", {0, -1}},  {"BottomLeftImage", {-1, -1}},
                       {"LeftImage", {-1, 0}},        {"TopLeftImage", {-1, 1}}, {"MainImage", {0, 0}}};

}  // namespace

DESCRIBE(OutlinedSprite) {
    type.Base<Component>()
        .Field("sprite", &OutlinedSprite::_sprite)
        .Field("outlineColor", &OutlinedSprite::_outlineColor)
        .Field("outlineThickness", &OutlinedSprite::_outlineThickness)
        .Field("richOutline", &OutlinedSprite::_richOutline);
}

void OutlinedSprite::SetSprite(const Sprite& sprite) {
    _sprite = sprite;
    for (const Ref<Image>& image : AllImages()) image->SetSprite(sprite);
}

void OutlinedSprite::SetOutlineThickness(float thickness) {
    _outlineThickness = thickness;
    CreateElements();
}

void OutlinedSprite::SetRichOutline(bool rich) {
    _richOutline = rich;
    CreateElements();
}

const std::array<Ref<Image>, 9>& OutlinedSprite::AllImages() {
    // The images are filled in order, so once the last is set the others are too.
    if (!_images.back()) CreateElements();
    return _images;
}

void OutlinedSprite::CreateElements() {
    for (std::size_t i = 0; i < _images.size(); ++i) {
        if (_images[i]) continue;
        // An existing child of that name is reused, but its sprite and, for the outline, its color
        // are overwritten.
        Ref<SceneObject> child = Node().Find(Copies[i].name);
        if (!child) child = SceneObject::Create(Copies[i].name, &Node());
        _images[i] = child->GetOrAddComponent<Image>();
        _images[i]->SetSprite(_sprite);
        if (i + 1 < _images.size()) _images[i]->SetColor(_outlineColor);
    }
    PlaceOutline();
}

void OutlinedSprite::PlaceOutline() {
    for (std::size_t i = 0; i < _images.size(); ++i) {
        const Vector2 direction = Copies[i].direction;
        // Diagonals move by the full thickness on both axes: 3 puts them at (3, 3).
        _images[i]->GetRectTransform().SetAnchoredPosition(direction * _outlineThickness);
        _images[i]->Node().SetActive(_richOutline || direction.x == 0 || direction.y == 0);
    }
}
