#pragma once

#include <memory>

class RenderTexture;

// Where a world is drawn when it is to be scaled or smoothed on its way to the real target.
// It only ever grows, so that changing the render scale makes no new GL objects.
class SceneBuffer {
public:
    SceneBuffer();
    ~SceneBuffer();

    // Becomes the framebuffer, with a viewport of this size.
    void Begin(int width, int height);
    // Stretches what was drawn over the current viewport.
    void CopyOut(bool smoothEdges);

private:
    struct Program;

    std::unique_ptr<RenderTexture> _texture;
    std::unique_ptr<Program> _plain;
    std::unique_ptr<Program> _smoothing;
    int _width = 0;
    int _height = 0;
};
