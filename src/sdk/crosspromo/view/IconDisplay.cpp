/*
 * Turns a picture file into textures and keeps one of them current for whoever draws it. The
 * constructor starts a load of the still picture and, for a GIF, a load of the animation beside
 * it. Both wait a frame, leave the decoding to a worker and make their textures once the routine
 * resumes. They share _tex: the still load sets it once, the frame cycle at each switch. The
 * routines are kept in one list, so that Dispose can stop them before it drops what they use.
 */
#include "sdk/crosspromo/view/IconDisplay.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/core/async/Worker.h"
#include "engine/render/Texture.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/crosspromo/gif/StillPicture.h"

namespace Helvanta::CrossPromo {

// Runs on a worker, so a GifError comes back as text in the result instead of being thrown, and
// the frames decoded before it are kept.
DecodedAnimation DecodeAnimation(const std::vector<std::uint8_t>& bytes) {
    DecodedAnimation decoded;
    decoded.images.reserve(IconDisplay::MaxFramesCount);
    const auto start = std::chrono::steady_clock::now();
    try {
        GifDecoder decoder(bytes);
        std::int64_t kept = 0;
        while (const GifImage* image = decoder.NextImage()) {
            // Widened before multiplying, so a large canvas cannot overflow int.
            kept += std::int64_t{image->width} * image->height;
            // Checked before the frame is stored. If each canvas holds GifDecoder::MaxPixels, two
            // frames reach the limit exactly and stay, and the third is refused.
            if (kept > IconDisplay::MostAnimationPixels) {
                decoded.error = "the frames after these hold more pixels than an animation may";
                break;
            }
            // The list outlives the decoder, which ends with the try block, so it takes a clone
            // and not the pointer.
            decoded.images.push_back(image->Clone());
        }
    } catch (const GifError& error) {
        decoded.error = error.what();
    }
    decoded.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return decoded;
}

namespace {

std::shared_ptr<Texture> TextureOf(const Picture& picture, TextureFilter filter) {
    auto texture = std::make_shared<Texture>(picture.width, picture.height, TextureFormat::Rgba8, filter);
    texture->SetPixels(picture.pixels);
    return texture;
}

}  // namespace

// A frame without pixel data still gives a texture of its full size, all zero bytes, because the
// buffer is zeroed when it is made.
std::shared_ptr<Texture> CreateTexture(const GifImage& image, TextureFilter filter) {
    auto texture = std::make_shared<Texture>(image.width, image.height, TextureFormat::Rgba8, filter);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(image.width) * image.height * 4);
    if (image.rawImage) {
        // The frame is stored bottom row first; the texture wants the top row first.
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
        // With a height of 3, stored row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes,
                        image.rawImage->data() + static_cast<std::size_t>(y) * image.width, rowBytes);
    }
    texture->SetPixels(std::move(pixels));
    return texture;
}

IconDisplay::IconDisplay(Ref<IUpdateHostService> host, std::string id, std::string assetPath, ShownCallback shown)
    : IconDisplay(std::move(host), std::move(id), std::move(assetPath), std::move(shown), TextureFilter::Nearest) {}

IconDisplay::IconDisplay(Ref<IUpdateHostService> host, std::string id, std::string assetPath, ShownCallback shown,
                         TextureFilter filter, int side)
    : _host(std::move(host)), _id(std::move(id)), _assetPath(std::move(assetPath)), _filter(filter), _side(side) {
    _frames.reserve(MaxFramesCount);
    // Exactly ".gif": an upper-case extension is shown still.
    if (_assetPath.ends_with(".gif")) Run(LoadAnimation());
    Run(LoadStillPicture(std::move(shown)));
}

IconDisplay::~IconDisplay() { EndLife(); }

// The routine is listed before it is started, so a Dispose during its first steps already finds
// it.
void IconDisplay::Run(Task<> routine) {
    _routines.push_back(routine);
    if (_host) static_cast<void>(_host->StartCoroutine(routine));
}

Task<> IconDisplay::LoadStillPicture(ShownCallback shown) {
    // The file is read as the engine's request would answer it: in a later frame.
    co_await NextFrame();
    const std::string path = _assetPath;
    // The worker gets its own path and side and does not touch the display, which may be disposed
    // while the file is read.
    auto [picture, problem] = co_await RunOnWorker([path, side = _side] {
        std::string why;
        std::optional<Picture> read = CrossPromo::LoadStillPicture(path, &why, side);
        return std::pair(std::move(read), why);
    });
    if (!picture) Log::WarningFormat("[CP] The icon's picture is not shown: {0}.", problem);
    if (_disposed) co_return;
    // Set before the callback runs, so a listener that asks for the texture at once finds it.
    if (picture) _tex = TextureOf(*picture, _filter);
    if (shown) shown(picture.has_value());
}

Task<> IconDisplay::LoadAnimation() {
    co_await NextFrame();
    std::ifstream in(_assetPath, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A worker decodes; this routine looks once a frame whether it is done.
    DecodedAnimation decoded = co_await RunOnWorker([bytes = std::move(bytes)] { return DecodeAnimation(bytes); });
    // A fault does not discard the animation: the frames decoded before it are still shown.
    if (decoded.error.empty())
        Log::InfoFormat("Gif loaded in {0}ms.", decoded.milliseconds);
    else
        Log::WarningFormat("[CP] The animation {0} is damaged after {1} frames: {2}", _assetPath, decoded.images.size(),
                           decoded.error);
    _images = std::move(decoded.images);
    if (_disposed) co_return;
    for (const GifImage& image : _images) _frames.push_back({image.delayInMilliseconds, CreateTexture(image, _filter)});
    // The textures hold the pixels now, so the decoded copies can go.
    _images.clear();
    Run(CycleFrames());
}

Task<> IconDisplay::CycleFrames() {
    if (_frames.empty()) co_return;
    double elapsed = 0, lastSwitch = 0;
    _frameIndex = 0;
    // Every frame is held for the first frame's delay.
    const double hold = _frames.front().delayInMilliseconds / 1000.0;
    while (!_disposed) {
        elapsed += Time::UnscaledDeltaTime();
        // With a first delay of 100 ms and steps of 0.03 s, the switch comes at 0.12 s, the next
        // one at 0.24 s. A long step still moves on by a single frame. Until the first switch _tex
        // is left as the still load set it.
        if (elapsed - lastSwitch > hold) {
            lastSwitch = elapsed;
            _frameIndex = (_frameIndex + 1) % static_cast<int>(_frames.size());
            _tex = _frames[_frameIndex].texture;
        }
        co_await NextFrame();
    }
}

// Routines stop before the lists are cleared, since CycleFrames divides by the size of _frames and
// indexes into it. A second call finds nothing left to do.
void IconDisplay::Dispose() {
    _disposed = true;
    for (Task<>& routine : _routines) routine.Stop();
    _routines.clear();
    _tex = nullptr;
    _frames.clear();
    _images.clear();
}

}  // namespace Helvanta::CrossPromo
