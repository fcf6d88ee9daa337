/*
 * Takes a picture from asked for ahead, through awaited, to shown on the image. Show moves a
 * fitting prepared picture along or asks for one, and Put sets it on the image once it has
 * settled.
 */
#include "engine/ui/ImagePicture.h"

#include "engine/render/flat/ShownPicture.h"
#include "engine/render/flat/SpriteArt.h"
#include "engine/ui/Image.h"

namespace {

// Whether it is of that file and decoded at least as large as that many pixels want.
bool Fits(const std::shared_ptr<ShownPicture>& picture, const std::string& path, Vector2 pixels) {
    // The longer side decides: for 100 by 300 pixels, Side must reach the step for 300.
    return picture && picture->Path() == path && picture->Side() >= SpriteArt::StepFor(std::max(pixels.x, pixels.y));
}

}  // namespace

void ImagePicture::SetImage(Ref<Image> image) {
    if (image == _image) return;
    Release();
    _image = std::move(image);
    _standIn = _image ? std::optional(_image->GetSprite()) : std::nullopt;
}

void ImagePicture::Prepare(const std::string& path, Vector2 pixels) {
    if (Fits(_prepared, path, pixels) || Fits(_coming, path, pixels) || Fits(_shown, path, pixels)) return;
    _prepared = ShownPicture::Want(path, pixels);
}

void ImagePicture::Show(const std::string& path, Vector2 pixels) {
    if (!_image || pixels.x <= 0 || pixels.y <= 0) return;
    if (Fits(_coming, path, pixels)) return;
    if (Fits(_shown, path, pixels)) {
        // What shows is already enough, so an awaited picture must not replace it later.
        _coming.reset();
        return;
    }
    if (!_shown || _shown->Path() != path) {
        _image->SetSprite(*_standIn);
        _shown.reset();
    }
    _coming = Fits(_prepared, path, pixels) ? std::move(_prepared) : ShownPicture::Want(path, pixels);
    _prepared.reset();
    if (!_coming) return;
    // The callback may outlive this object, so it holds weak pointers only. Comparing with _coming
    // drops a picture that another Show has since replaced.
    _coming->WhenSettled([self = std::weak_ptr(_self), coming = std::weak_ptr(_coming)] {
        const auto alive = self.lock();
        if (alive && (*alive)->_coming == coming.lock()) (*alive)->Put();
    });
}

void ImagePicture::Put() {
    _shown = std::move(_coming);
    if (!_image) return;
    // One that could not be read is kept, so that it is not asked for again, and the stand-in shows.
    _image->SetSprite(_shown->GetSprite() ? _shown->GetSprite() : *_standIn);
}

void ImagePicture::Release() {
    if (_image && _shown) _image->SetSprite(*_standIn);
    _shown.reset();
    _coming.reset();
    _prepared.reset();
}

bool ImagePicture::Shows(const std::string& path) const {
    // A picture that could not be read stays in _shown without a sprite, and does not count.
    return _shown && _shown->Path() == path && _shown->GetSprite();
}
