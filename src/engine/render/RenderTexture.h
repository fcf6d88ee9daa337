#pragma once

#include "engine/render/Picture.h"
#include "engine/render/Texture.h"

// A texture that cameras draw into, with a depth buffer of its own.
// Like any texture it has its top row at v = 0; its colours are premultiplied
// by alpha.
class RenderTexture : public Texture {
public:
    // Without depth a texture can only be copied into, as portraits are, and takes half the memory.
    enum class Depth { With, Without };

    // One that will be shown with mipmaps says so here, so that their room is made with the picture's.
    RenderTexture(int width, int height, Depth depth = Depth::With, TextureFilter filter = TextureFilter::Linear);
    ~RenderTexture() override;

    // Makes this the framebuffer that is drawn to and read from. Needs a GL
    // context.
    void BindAsTarget();
    // After drawing, for a picture that is also shown much smaller than it is.
    void BuildMipmaps();
    // What was drawn last; transparent black if nothing was.
    Picture ReadPixels();

private:
    bool _withDepth;
    unsigned _framebuffer = 0;
    unsigned _depth = 0;
};
