/*
 * Turns a name into something drawable only when asked. Copies of a sprite share one Source, so
 * what one copy looks up serves the others too. Art() answers for library names, GetTexture() for
 * portraits and for textures passed in; measuring or testing a sprite goes through these two and
 * may therefore load.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/render/Portraits.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/flat/SpriteArt.h"
#include "engine/render/flat/SpriteLibrary.h"

struct Sprite::Source {
    // The model file whose portrait it is, if any.
    std::string_view Model() const { return name.starts_with("model:") ? std::string_view(name).substr(6) : ""; }

    std::string name;
    std::shared_ptr<Texture> texture;
    Rect area{0, 0, 1, 1};
    // Weak, because a sprite may outlive the engine in which it was looked up.
    std::weak_ptr<SpriteArt> art;
};

Sprite::Sprite(std::string_view name) {
    if (!name.empty()) _source = std::make_shared<Source>(Source{.name = std::string(name)});
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect area) {
    if (texture) _source = std::make_shared<Source>(Source{.texture = std::move(texture), .area = area});
}

Sprite Sprite::Find(std::string_view name) {
    Sprite sprite(name);
    // IsMissing() does the actual lookup, so unlike the constructor this may load the picture.
    return sprite.IsMissing() ? Sprite() : sprite;
}

bool Sprite::operator==(const Sprite& other) const {
    if (_source == other._source) return true;
    return Name() == other.Name() && (!Name().empty() || GetTexture() == other.GetTexture());
}

const std::string& Sprite::Name() const {
    static const std::string none;
    return _source ? _source->name : none;
}

bool Sprite::IsMissing() const { return !Name().empty() && !Art() && !GetTexture(); }

Vector2 Sprite::Size() const {
    // GetTexture() comes first because it also fills in a portrait's area. A texture 1024 wide
    // with an area 0.25 wide measures 256.
    if (const Texture* texture = GetTexture())
        return Vector2(texture->Width(), texture->Height()) * _source->area.Size();
    const SpriteArt* art = Art();
    return art ? art->Size() : Vector2(0);
}

float Sprite::Aspect() const {
    const Vector2 size = Size();
    return size.y > 0 ? size.x / size.y : 1;
}

SpriteArt* Sprite::Art() const {
    // A null source has an empty name, so this test must precede the use of _source.
    if (Name().empty() || !_source->Model().empty()) return nullptr;
    // Expired both before the first lookup and after the art's owner is gone.
    if (_source->art.expired()) _source->art = Engine::Get<SpriteLibrary>().Find(_source->name);
    return _source->art.lock().get();
}

Texture* Sprite::GetTexture() const {
    if (!_source) return nullptr;
    if (!_source->texture && !_source->Model().empty()) {
        const std::string path(_source->Model());
        if (Content::Exists(path + ".xml")) {
            PortraitPicture portrait = Portraits::Of(path);
            _source->texture = std::move(portrait.texture);
            _source->area = portrait.uv;
        }
    }
    return _source->texture.get();
}

Rect Sprite::TextureArea() const {
    // Called for its effect: a portrait's area is known only once its texture is.
    GetTexture();
    return _source ? _source->area : Rect{0, 0, 1, 1};
}

Scalar Sprite::ToScalar() const { return Name(); }

Sprite Sprite::FromScalar(const Scalar& name) { return Sprite(ScalarToText(name)); }
