#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class Image;
class ShownPicture;

// Shows picture files on an image, each decoded on a worker at the size the image shows it (see ShownPicture). Until
// one has come, and for one that cannot be read, the image shows its stand-in: the sprite it had when it was given.
// A picture at a smaller size of the same file stays until the larger comes; another file's never shows for it.
class ImagePicture {
public:
    ImagePicture() = default;
    ImagePicture(const ImagePicture&) = delete;
    ImagePicture& operator=(const ImagePicture&) = delete;

    void SetImage(Ref<Image> image);
    // Has a file decoded for that many pixels, ready for a Show to come. It holds one such at a time.
    void Prepare(const std::string& path, Vector2 pixels);
    // The file, as soon as it has come for that many pixels. Cheap to call again with the same.
    void Show(const std::string& path, Vector2 pixels);
    // Back to the stand-in; lets go of all it holds, so that the pictures go unless something else shows them.
    void Release();
    // Whether the image shows the file now rather than its stand-in.
    bool Shows(const std::string& path) const;

private:
    void Put();

    Ref<Image> _image;
    std::optional<Sprite> _standIn;
    // On the image now, to be once it comes, and asked for ahead.
    std::shared_ptr<ShownPicture> _shown, _coming, _prepared;
    // For the calls of what outlives it.
    std::shared_ptr<ImagePicture*> _self = std::make_shared<ImagePicture*>(this);
};
