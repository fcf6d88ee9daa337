#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/reflection/Type.h"

class SpriteArt;
class Texture;

// A flat picture, held by name: one from the tables in content/sprites, or a
// literal "emoji:X", or "model:PATH" for a portrait. Cheap to copy; nothing is loaded until it is measured or
// drawn. As a reflected field it is its name.
class Sprite {
public:
    // No picture; so is an empty name.
    Sprite() = default;
    explicit Sprite(std::string_view name);
    // Shows a texture as it is, such as the one a camera draws into, or the part of it in `area` (its top row at v =
    // 0).
    explicit Sprite(std::shared_ptr<Texture> texture, Rect area = {0, 0, 1, 1});

    // The sprite of that name, or none when there is no such picture.
    static Sprite Find(std::string_view name);

    explicit operator bool() const { return _source != nullptr; }
    bool operator==(const Sprite& other) const;

    const std::string& Name() const;
    // It has a name that no picture answers to. It then draws nothing.
    bool IsMissing() const;
    // The size it was designed at, and width over height. No picture is 0 by 0,
    // with the aspect 1.
    Vector2 Size() const;
    float Aspect() const;

    // For whoever draws it: at most one of the two is there.
    SpriteArt* Art() const;
    Texture* GetTexture() const;
    // Where the picture lies in its texture, whose top row is at v = 0.
    Rect TextureArea() const;

    Scalar ToScalar() const;
    static Sprite FromScalar(const Scalar& name);

private:
    struct Source;
    std::shared_ptr<Source> _source;
};
