#pragma once

#include <memory>
#include <span>
#include <vector>

class Camera;
class Texture;
struct Picture;

// A small, blurred picture of what some cameras see.
class BlurScreenshot {
public:
    static constexpr int RADIUS = 2;
    static constexpr int NUM_PASSES = 2;
    static constexpr int DEFAULT_TEXTURE_SIZE = 64;

    // The radii of `passes` box blurs that together come close to a Gaussian one.
    static std::vector<int> BoxesForGaussian(int sigma, int passes);
    // Leaves the picture opaque.
    void Blur(Picture& picture, int radius);

    // The height; the width follows the screen's shape.
    void SetOutputSize(int size);
    void CaptureBlurScreenshot(std::span<Camera* const> cameras);
    const std::shared_ptr<Texture>& OutputTexture() const { return _outputTexture; }
    void Dispose() { _outputTexture.reset(); }

private:
    std::shared_ptr<Texture> _outputTexture;
    std::vector<unsigned char> _horizontalPass;
};
