#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "engine/render/Texture.h"
#include "sdk/crosspromo/gif/GifDecoder.h"

namespace Helvanta {
class IUpdateHostService;
}

namespace Helvanta::CrossPromo {

// What the worker hands back: the frames decoded before the end, the first fault, or the room of an animation.
struct DecodedAnimation {
    std::vector<GifImage> images;
    std::string error;
    long long milliseconds = 0;
};
DecodedAnimation DecodeAnimation(const std::vector<std::uint8_t>& bytes);

// A texture of the frame as it is drawn: top row first, without mipmaps, point filtered unless asked otherwise.
std::shared_ptr<Texture> CreateTexture(const GifImage& image, TextureFilter filter = TextureFilter::Nearest);

// The picture of a downloaded icon or creative, ready to be drawn: its still picture at once, and for a ".gif" its
// frames, decoded on a worker and cycled every frame. Every frame is held for the first frame's delay.
class IconDisplay : public Object {
public:
    // The initial room of the frame lists; it does not limit them.
    static constexpr int MaxFramesCount = 60;
    // All frames of an animation together, each a whole canvas in memory and a texture: twice the largest canvas, some
    // thirty frames of a full-screen creative. The frames past it are not shown.
    static constexpr std::int64_t MostAnimationPixels = 2 * GifDecoder::MaxPixels;
    using ShownCallback = std::function<void(bool success)>;

    struct DisplayFrame {
        int delayInMilliseconds = 0;
        std::shared_ptr<Texture> texture;
    };

    // Starts loading at once. `shown` hears once whether the still picture could be read.
    IconDisplay(Ref<IUpdateHostService> host, std::string id, std::string assetPath, ShownCallback shown);
    // A creative drawn larger than it is made, which reads better smoothed. With a `side`, a still picture larger than
    // that on its longer side is shrunk to it on the worker: an icon drawn small need not hold all its pixels.
    IconDisplay(Ref<IUpdateHostService> host, std::string id, std::string assetPath, ShownCallback shown,
                TextureFilter filter, int side = 0);
    ~IconDisplay() override;

    // Stops the cycling and lets go of every texture.
    void Dispose();

    const std::string& Id() const { return _id; }
    const std::string& AssetPath() const { return _assetPath; }
    // The picture to draw now; null until one is loaded.
    const std::shared_ptr<Texture>& Tex() const { return _tex; }
    bool IsReady() const { return _tex != nullptr || !_frames.empty(); }
    const std::vector<DisplayFrame>& Frames() const { return _frames; }
    // The frames' pixels, for whoever needs more than the texture.
    int CurrentFrame() const { return _frameIndex; }

private:
    Task<> LoadStillPicture(ShownCallback shown);
    Task<> LoadAnimation();
    Task<> CycleFrames();
    void Run(Task<> routine);

    Ref<IUpdateHostService> _host;
    std::string _id;
    std::string _assetPath;
    std::shared_ptr<Texture> _tex;
    std::vector<DisplayFrame> _frames;
    std::vector<GifImage> _images;
    std::vector<Task<>> _routines;
    int _frameIndex = 0;
    bool _disposed = false;
    TextureFilter _filter = TextureFilter::Nearest;
    int _side = 0;
};

}  // namespace Helvanta::CrossPromo
