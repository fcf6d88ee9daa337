#pragma once

#include <cstdint>
#include <span>
#include <vector>

enum class TextureFormat { Rgba8, Red8 };
enum class TextureFilter { Nearest, Linear, Mipmapped };

// A picture that shaders can sample. The first row is the top one and lies at v
// = 0. Its pixels live in memory and reach the GPU when it is bound, so it can
// be made and filled without a GL context.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8,
            TextureFilter filter = TextureFilter::Linear);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }

    // Pixels are tightly packed rows, all zero at first. A region outside the
    // texture or of the wrong size throws.
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    void SetPixels(std::span<const std::uint8_t> pixels);
    void SetPixels(int x, int y, int width, int height, std::span<const std::uint8_t> pixels);

    // Uploads what changed and binds the texture. Needs a GL context.
    void Bind(int unit = 0);

protected:
    // For textures whose pixels only ever exist on the GPU.
    struct GpuOnly {};
    Texture(int width, int height, GpuOnly);
    unsigned Handle() const { return _handle; }

private:
    int BytesPerPixel() const;
    void Create();
    void UploadChangedRows();

    int _width;
    int _height;
    TextureFormat _format = TextureFormat::Rgba8;
    TextureFilter _filter = TextureFilter::Linear;
    std::vector<std::uint8_t> _pixels;
    int _changedFrom = 0;
    int _changedTo = 0;
    unsigned _handle = 0;
};
