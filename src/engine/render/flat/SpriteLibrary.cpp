#include "engine/render/flat/SpriteLibrary.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"
#include "engine/render/flat/Rasters.h"
#include "engine/render/flat/SpriteArt.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

namespace {

constexpr std::string_view EmojiPrefix = "emoji:";
// The side of the emoji font's bitmaps.
constexpr int EmojiSide = 136;

}  // namespace

SpriteLibrary::SpriteLibrary() {
    for (const std::string& path : Content::List("sprites", ".json")) Guarded("Sprites", [&] { ReadTable(path); });
}

std::shared_ptr<SpriteArt> SpriteLibrary::Find(const std::string& name) {
    // The entry is there before its picture, so names that stand for each other in a circle end as missing.
    const auto [entry, isNew] = _loaded.try_emplace(name);
    if (isNew) Guarded("Sprite '" + name + "'", [&] { entry->second = Load(name); });
    return entry->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, source] : _table) names.push_back(name);
    return names;
}

Sprite SpriteLibrary::Place(const Picture& picture) {
    const AtlasRegion region = _atlas.Add(picture.width, picture.height, picture.pixels);
    // The page is the atlas's: the sprite holds nothing of it but its room.
    std::shared_ptr<Texture> page(region.texture, [library = std::weak_ptr(_self), region](Texture*) {
        if (const auto alive = library.lock()) (*alive)->_atlas.Remove(region);
    });
    return Sprite(std::move(page), region.uv);
}

void SpriteLibrary::ReadTable(const std::string& path) {
    std::map<std::string, std::string> table;
    FromJsonContent(path, table);
    for (const auto& [name, source] : table) {
        if (_table.try_emplace(name, source).first->second != source)
            EngineLog::Warning(path + ": the sprite '" + name + "' is already defined by another table");
    }
}

std::shared_ptr<SpriteArt> SpriteLibrary::Load(const std::string& name) {
    if (name.starts_with(EmojiPrefix)) return LoadEmoji(std::string_view(name).substr(EmojiPrefix.size()));
    if (name.ends_with(".png")) return LoadPng(name);

    const auto entry = _table.find(name);
    if (entry == _table.end()) return nullptr;
    const std::string& source = entry->second;
    return source.ends_with(".svg") ? LoadSvg("sprites/" + source) : Find(source);
}

std::shared_ptr<SpriteArt> SpriteLibrary::LoadEmoji(std::string_view emoji) {
    FontFace* face = Engine::Get<FontLibrary>().EmojiFace();
    if (!face) return nullptr;
    const std::span<const ShapedGlyph> glyphs = face->Shape(Strings::ToUtf32(emoji));
    if (glyphs.empty() || glyphs.front().id == 0) return nullptr;

    return std::make_shared<SpriteArt>(_atlas, Vector2(EmojiSide), EmojiSide,
                                       [face, id = glyphs.front().id](int width, int height) {
                                           return Rasters::Shrunk(face->ColorBitmap(id), width, height);
                                       });
}

std::shared_ptr<SpriteArt> SpriteLibrary::LoadSvg(const std::string& path) {
    const std::string source = Content::Read(path);
    return std::make_shared<SpriteArt>(
        _atlas, Rasters::SvgSize(source), Atlas::LargestSide,
        [source](int width, int height) { return Rasters::FromSvg(source, width, height); });
}

std::shared_ptr<SpriteArt> SpriteLibrary::LoadPng(const std::string& path) {
    const std::optional<std::filesystem::path> file = Content::Find(path);
    if (!file) return nullptr;
    // Read again for each size it is drawn at, which comes a few times a session: kept, a picture 512 pixels square
    // would hold a megabyte for an icon drawn a hundred pixels wide. Its size alone is in its header.
    const auto [width, height] = ReadPngSize(*file);
    return std::make_shared<SpriteArt>(
        _atlas, Vector2(width, height), std::max(width, height),
        [file = *file](int width, int height) { return Rasters::Shrunk(ReadPng(file), width, height); });
}
