#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

Texture::Texture(int width, int height, TextureFormat format, TextureFilter filter)
    : Texture(width, height, GpuOnly{}) {
    _format = format;
    _filter = filter;
    _pixels.resize(static_cast<std::size_t>(width) * height * BytesPerPixel());
    _changedTo = height;
}

Texture::Texture(int width, int height, GpuOnly) : _width(width), _height(height) {
    if (width < 1 || height < 1) throw std::invalid_argument("A texture needs at least one pixel");
}

Texture::~Texture() {
    if (_handle != 0) glDeleteTextures(1, &_handle);
}

void Texture::SetPixels(std::span<const std::uint8_t> pixels) { SetPixels(0, 0, _width, _height, pixels); }

void Texture::SetPixels(int x, int y, int width, int height, std::span<const std::uint8_t> pixels) {
    if (_pixels.empty()) throw std::logic_error("This texture keeps no pixels in memory");
    if (x < 0 || y < 0 || width < 0 || height < 0 || width > _width - x || height > _height - y)
        throw std::out_of_range("The region lies outside the texture");
    const std::size_t rowSize = static_cast<std::size_t>(width) * BytesPerPixel();
    if (pixels.size() != rowSize * height) throw std::invalid_argument("The pixels do not fill the region");

    for (int row = 0; row < height; ++row) {
        const std::size_t start = (static_cast<std::size_t>(y + row) * _width + x) * BytesPerPixel();
        std::copy_n(pixels.data() + row * rowSize, rowSize, _pixels.data() + start);
    }
    _changedFrom = _changedFrom < _changedTo ? std::min(_changedFrom, y) : y;
    _changedTo = std::max(_changedTo, y + height);
}

void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (_handle == 0) Create();
    glBindTexture(GL_TEXTURE_2D, _handle);
    if (_changedFrom < _changedTo) UploadChangedRows();
}

int Texture::BytesPerPixel() const { return _format == TextureFormat::Rgba8 ? 4 : 1; }

void Texture::Create() {
    const bool rgba = _format == TextureFormat::Rgba8;
    const GLint filter = _filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glGenTextures(1, &_handle);
    glBindTexture(GL_TEXTURE_2D, _handle);
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, _width, _height, 0, rgba ? GL_RGBA : GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    _filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::UploadChangedRows() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _changedFrom, _width, _changedTo - _changedFrom,
                    _format == TextureFormat::Rgba8 ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                    _pixels.data() + static_cast<std::size_t>(_changedFrom) * _width * BytesPerPixel());
    if (_filter == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    _changedFrom = _changedTo = 0;
}
