#pragma once

#include <cstddef>

#include "engine/render/Shader.h"
#include "engine/render/flat/QuadBatcher.h"

// The shaders and buffers through which batched quads reach the screen.
// All painters share the one of the engine. Needs a GL context.
class FlatPipeline {
public:
    FlatPipeline();
    ~FlatPipeline();

    void Draw(const QuadBatcher& batcher);

private:
    void BindBuffers();
    void ReserveIndices(std::size_t quads);
    void Draw(const QuadBatcher::Batch& batch);
    Shader& ShaderFor(FlatMaterial::Kind kind);

    Shader _plain, _glow, _shape, _glyph, _picture;
    unsigned _vertexArray = 0;
    unsigned _vertices = 0;
    unsigned _indices = 0;
    std::size_t _indexedQuads = 0;
};
