#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// A picture file that shows now and then, such as another game's icon on an ad: a worker decodes it at the size it is
// shown at, and it is placed on the sprites' pages (SpriteLibrary::Place), whose room it gives back as soon as nothing
// holds it. Whoever asks for the same file at the
// same size while it is held shares it, so it is decoded once. The main thread neither decodes it nor waits for it.
class ShownPicture {
public:
    // Main thread only. `pixels` is what it is to cover; it is decoded a step larger, at the steps sprites are
    // rasterised at, and never larger than the file. None for a path with no file behind it.
    static std::shared_ptr<ShownPicture> Want(const std::string& path, Vector2 pixels);

    ShownPicture(std::string path, int side);
    ShownPicture(const ShownPicture&) = delete;
    ShownPicture& operator=(const ShownPicture&) = delete;
    ~ShownPicture();

    const std::string& Path() const { return _path; }
    // The longer side it is decoded at, at most.
    int Side() const { return _side; }
    // Whether it is decoded, or has turned out not to be a picture.
    bool IsSettled() const { return _settled; }
    // None until it is decoded, and for a file that cannot be.
    const Sprite& GetSprite() const { return _sprite; }
    // Calls `then` on the main thread once it is settled; at once if it is. Nothing is called once it has gone.
    void WhenSettled(std::function<void()> then);
    // What the decoding gives; none when it failed. Once.
    void Settled(Sprite sprite);

private:
    std::string _path;
    int _side;
    bool _settled = false;
    Sprite _sprite;
    std::vector<std::function<void()>> _whenSettled;
};
