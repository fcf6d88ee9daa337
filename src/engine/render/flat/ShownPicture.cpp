/*
 * Shares decoded picture files among those who want the same file at the same size step. Want
 * returns a held picture, or makes one and starts a worker on it; Delivered then places the result
 * as a sprite on the main thread and settles the picture, which runs the waiting callbacks. The
 * shared map has only weak pointers, so it keeps no picture alive.
 */
#include "engine/render/flat/ShownPicture.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/async/Worker.h"
#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"
#include "engine/render/flat/SpriteArt.h"
#include "engine/render/flat/SpriteLibrary.h"

namespace {

using Key = std::pair<std::string, int>;

// Those held now, by file and side. The main thread's alone.
std::map<Key, std::weak_ptr<ShownPicture>>& Held() {
    // Never deleted, so a picture destroyed while the program exits still finds the map in its
    // destructor.
    static auto* held = new std::map<Key, std::weak_ptr<ShownPicture>>;
    return *held;
}

// What a worker hands back: the picture at its size, or why there is none.
struct Decoded {
    std::optional<Picture> picture;
    std::string problem;
};

// A std::exception becomes text here, so a bad file comes back as an ordinary result.
Decoded Decode(const std::filesystem::path& file, int side) {
    Decoded decoded;
    try {
        decoded.picture = ReadPngWithin(file, side);
    } catch (const std::exception& error) {
        decoded.problem = error.what();
    }
    return decoded;
}

// Hands the decoded picture to whoever still holds it, on the main thread.
Task<> Delivered(std::weak_ptr<ShownPicture> shown, Task<Decoded> decoding, std::string path) {
    std::optional<Decoded> decoded = co_await decoding.SuppressCancellation();
    const std::shared_ptr<ShownPicture> self = shown.lock();
    // Everyone let go during the decoding, so no room is taken on the pages.
    if (!self) co_return;
    Sprite sprite;
    if (decoded && decoded->picture && decoded->picture->width > 0 && decoded->picture->height > 0)
        sprite = Engine::Get<SpriteLibrary>().Place(*decoded->picture);
    else if (decoded)
        EngineLog::Warning("The picture " + path + " is not shown: " + decoded->problem);
    // `self` keeps the picture alive while its callbacks run, even if one of them drops the last
    // other holder.
    self->Settled(std::move(sprite));
}

}  // namespace

std::shared_ptr<ShownPicture> ShownPicture::Want(const std::string& path, Vector2 pixels) {
    // Keyed by step, so wishes for 90 and 100 pixels share the picture of side 108.
    const Key key(path, SpriteArt::StepFor(std::max(pixels.x, pixels.y)));
    if (const auto held = Held().find(key); held != Held().end())
        if (std::shared_ptr<ShownPicture> shown = held->second.lock()) return shown;
    const std::optional<std::filesystem::path> file = Content::Find(path);
    if (!file) return nullptr;
    auto shown = std::make_shared<ShownPicture>(path, key.second);
    // Entered before the work starts, so a second wish meanwhile joins this one. It also replaces
    // an expired entry.
    Held()[key] = shown;
    try {
        Delivered(shown, RunOnWorker([file = *file, side = key.second] { return Decode(file, side); }), path).Forget();
    } catch (const std::system_error& error) {
        EngineLog::Warning("The picture " + path + " is not shown: " + error.what());
        // Settled without a sprite, so that nobody waits for work that never began.
        shown->Settled({});
    }
    return shown;
}

ShownPicture::ShownPicture(std::string path, int side) : _path(std::move(path)), _side(side) {}

ShownPicture::~ShownPicture() {
    const auto held = Held().find({_path, _side});
    // Its own entry has expired by now; a live one under this key belongs to another picture and
    // must stay.
    if (held != Held().end() && held->second.expired()) Held().erase(held);
}

void ShownPicture::WhenSettled(std::function<void()> then) {
    if (_settled) return then();
    _whenSettled.push_back(std::move(then));
}

void ShownPicture::Settled(Sprite sprite) {
    _sprite = std::move(sprite);
    _settled = true;
    // The list is moved out first and the flag is already set, so a callback may call WhenSettled
    // again without changing the list being walked.
    for (const auto& then : std::exchange(_whenSettled, {})) then();
}
