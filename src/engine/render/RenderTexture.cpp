/*
 * Gives a texture a framebuffer and, if wanted, a depth renderbuffer, both made when it is first
 * bound as a target and kept until it is destroyed.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

RenderTexture::RenderTexture(int width, int height, Depth depth, TextureFilter filter)
    : Texture(width, height, TextureFormat::Rgba8, filter), _withDepth(depth == Depth::With) {}

RenderTexture::~RenderTexture() {
    // A texture that was never a target makes no GL call here. Without depth, _depth is 0, which
    // glDeleteRenderbuffers ignores.
    if (_framebuffer == 0) return;
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_depth);
}

void RenderTexture::BindAsTarget() {
    if (_framebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        return;
    }
    Bind();
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Handle(), 0);
    if (_withDepth) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width(), Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    // New storage has undefined contents, so the first bind clears it. Later binds return early
    // and keep the picture.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTexture::BuildMipmaps() {
    Bind();
    glGenerateMipmap(GL_TEXTURE_2D);
    // The smaller levels are sampled only with a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Picture RenderTexture::ReadPixels() {
    Picture picture{Width(), Height(), std::vector<std::uint8_t>(static_cast<std::size_t>(Width()) * Height() * 4)};
    if (_framebuffer == 0) return picture;

    // Only the read binding is changed and put back, so drawing goes on into the same target.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
    return picture;
}
