#pragma once

#include <cstdint>
#include <vector>

enum class TextureFormat { Rgba8, Red8 };
enum class TextureFilter { Nearest, Linear, Mipmapped };

// A picture that shaders can sample. The first row is the top one and lies at v
// = 0. Only the driver holds its pixels: what is set waits in memory until the
// texture is next bound, so it can be made and filled without a GL context.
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

    // Pixels are tightly packed rows. What no region has covered yet is
    // undefined. A region outside the texture or of the wrong size throws.
    void SetPixels(std::vector<std::uint8_t> pixels);
    void SetPixels(int x, int y, int width, int height, std::vector<std::uint8_t> pixels);

    // Uploads what was set since the last time and binds the texture. Needs a
    // GL context.
    void Bind(int unit = 0);

protected:
    unsigned Handle() const { return _handle; }

private:
    struct Region {
        int x, y, width, height;
        std::vector<std::uint8_t> pixels;
    };

    int BytesPerPixel() const;
    void Create();
    void UploadPending();

    int _width;
    int _height;
    TextureFormat _format;
    TextureFilter _filter;
    std::vector<Region> _pending;
    unsigned _handle = 0;
};
