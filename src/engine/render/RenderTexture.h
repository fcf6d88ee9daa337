#pragma once

#include "engine/render/Picture.h"
#include "engine/render/Texture.h"

// A texture that cameras draw into, with a depth buffer of its own.
// Like any texture it has its top row at v = 0; its colours are premultiplied
// by alpha.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    // Makes this the framebuffer that is drawn to and read from. Needs a GL
    // context.
    void BindAsTarget();
    // After drawing, for a picture that is also shown much smaller than it is.
    void BuildMipmaps();
    // What was drawn last; transparent black if nothing was.
    Picture ReadPixels();

private:
    unsigned _framebuffer = 0;
    unsigned _depth = 0;
};
