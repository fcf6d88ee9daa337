/*
 * Keeps pixels in a queue until a GL context is at hand. SetPixels checks a region and queues it;
 * Bind creates the GL texture the first time, then uploads the queue in the order it was filled,
 * so later regions win where they overlap.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

Texture::Texture(int width, int height, TextureFormat format, TextureFilter filter)
    : _width(width), _height(height), _format(format), _filter(filter) {
    if (width < 1 || height < 1) throw std::invalid_argument("A texture needs at least one pixel");
}

Texture::~Texture() {
    // A texture that was never bound has no handle, and can go without a context.
    if (_handle != 0) glDeleteTextures(1, &_handle);
}

void Texture::SetPixels(std::vector<std::uint8_t> pixels) { SetPixels(0, 0, _width, _height, std::move(pixels)); }

void Texture::SetPixels(int x, int y, int width, int height, std::vector<std::uint8_t> pixels) {
    // Subtracting from the texture's size, once negative values are ruled out, cannot overflow as
    // x + width could.
    if (x < 0 || y < 0 || width < 0 || height < 0 || width > _width - x || height > _height - y)
        throw std::out_of_range("The region lies outside the texture");
    if (pixels.size() != static_cast<std::size_t>(width) * height * BytesPerPixel())
        throw std::invalid_argument("The pixels do not fill the region");
    // An empty region is valid, but only after it has passed the checks above.
    if (width == 0 || height == 0) return;

    // A picture that replaces the whole texture makes what waits before it moot.
    if (width == _width && height == _height) _pending.clear();
    _pending.push_back({x, y, width, height, std::move(pixels)});
}

void Texture::Bind(int unit) {
    // Chosen before Create, which binds the new texture to the active unit as well.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (_handle == 0) Create();
    glBindTexture(GL_TEXTURE_2D, _handle);
    if (!_pending.empty()) UploadPending();
}

int Texture::BytesPerPixel() const { return _format == TextureFormat::Rgba8 ? 4 : 1; }

void Texture::Create() {
    const bool rgba = _format == TextureFormat::Rgba8;
    const GLint filter = _filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glGenTextures(1, &_handle);
    glBindTexture(GL_TEXTURE_2D, _handle);
    if (_filter == TextureFilter::Mipmapped) {
        // Every level at once: a driver that first made room for the picture alone would move it when the smaller
        // levels are made, and a framebuffer drawing into it could keep the old room for as long as it lives.
        const int levels = std::bit_width(static_cast<unsigned>(std::max(_width, _height)));
        // A texture of 1024 by 512 gets 11 levels, from 1024 down to 1.
        glTexStorage2D(GL_TEXTURE_2D, levels, rgba ? GL_RGBA8 : GL_R8, _width, _height);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, _width, _height, 0, rgba ? GL_RGBA : GL_RED,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // GL's default minifying filter expects mipmaps, so without this a texture of one level would
    // be incomplete. Magnifying has no mipmapped mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    _filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::UploadPending() {
    // GL expects rows to start at multiples of four bytes by default; a Red8 region 3 pixels wide
    // has rows of 3.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = _format == TextureFormat::Rgba8 ? GL_RGBA : GL_RED;
    for (const Region& region : _pending) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, format, GL_UNSIGNED_BYTE,
                        region.pixels.data());
    }
    _pending = {};
    // Uploads reach level 0 only, so the smaller levels are made anew, once for the whole queue.
    if (_filter == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}
