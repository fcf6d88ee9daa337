#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/flat/Atlas.h"

class SpriteArt;
struct Picture;

// Knows the tables in content/sprites and owns every sprite's picture. A table maps a name to "emoji:X", to an SVG
// file below that folder, or to another name. A name that is the content path of a PNG file is that picture.
class SpriteLibrary {
public:
    SpriteLibrary();

    // None for an unknown name. A broken entry is logged, once.
    std::shared_ptr<SpriteArt> Find(const std::string& name);
    std::vector<std::string> Names() const;
    // A picture made elsewhere, as a sprite on the pages of the others, so that it is drawn together with them. Its
    // room goes back to the pages with the last copy of the sprite. Tightly packed RGBA rows, the top one first.
    Sprite Place(const Picture& picture);

private:
    void ReadTable(const std::string& path);
    std::shared_ptr<SpriteArt> Load(const std::string& name);
    std::shared_ptr<SpriteArt> LoadEmoji(std::string_view emoji);
    std::shared_ptr<SpriteArt> LoadSvg(const std::string& path);
    std::shared_ptr<SpriteArt> LoadPng(const std::string& path);

    Atlas _atlas{TextureFormat::Rgba8};
    std::map<std::string, std::string> _table;
    std::map<std::string, std::shared_ptr<SpriteArt>> _loaded;
    // For the placed sprites, which may outlive it.
    std::shared_ptr<SpriteLibrary*> _self = std::make_shared<SpriteLibrary*>(this);
};
