/*
 * Renders cameras into one small off-screen target, reads the pixels back and blurs them on the
 * processor. Each blur runs over the rows into _horizontalPass and then over the columns back into
 * the picture, so no line is read from the buffer it is written to. CaptureBlurScreenshot repeats
 * this for each value from BoxesForGaussian. The output texture is kept between captures until its
 * height changes or Dispose drops it.
 */
#include "ui/effects/BlurScreenshot.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderTexture.h"

namespace {

constexpr int Channels = 4;
constexpr int AlphaChannel = 3;

// Averages one channel of a row or column, whose values lie `stride` apart. The edges repeat.
void BlurLine(const unsigned char* source, unsigned char* target, int length, int stride, int radius) {
    const auto at = [&](int index) { return source[std::clamp(index, 0, length - 1) * stride]; };
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < length; ++i) {
        // Adding radius, the window's half, rounds to the nearest: for radius 1 and a sum of 5, (5
        // + 1) / 3 gives 2, where 5 / 3 would give 1.
        target[i * stride] = static_cast<unsigned char>((sum + radius) / window);
        // Slides the window by one value, so the cost of a line does not grow with the radius.
        sum += at(i + radius + 1) - at(i - radius);
    }
}

}  // namespace

// For sigma 2 and 2 passes, spread is 48 and narrow is sqrt(48 / 2 + 1) = 5. Then (48 - 96) / -24
// = 2 passes are narrow, so the result is 5 and 5.
std::vector<int> BlurScreenshot::BoxesForGaussian(int sigma, int passes) {
    const double spread = 12.0 * sigma * sigma;
    int narrow = Math::FloorToInt(std::sqrt(spread / passes + 1));
    if (narrow % 2 == 0) --narrow;
    const int narrowPasses =
        Math::RoundToInt((spread - passes * (narrow * narrow + 4 * narrow + 3)) / (-4 * narrow - 4));
    std::vector<int> boxes;
    for (int pass = 0; pass < passes; ++pass) boxes.push_back(pass < narrowPasses ? narrow : narrow + 2);
    return boxes;
}

void BlurScreenshot::Blur(Picture& picture, int radius) {
    const int row = picture.width * Channels;
    unsigned char* pixels = picture.pixels.data();
    _horizontalPass.resize(picture.pixels.size());
    for (int channel = 0; channel < AlphaChannel; ++channel) {
        // Neighbours in a row lie Channels bytes apart, those in a column a whole row apart.
        for (int start = channel; start < row * picture.height; start += row)
            BlurLine(pixels + start, &_horizontalPass[start], picture.width, Channels, radius);
        for (int start = channel; start < row; start += Channels)
            BlurLine(&_horizontalPass[start], pixels + start, picture.height, row, radius);
    }
    // Neither pass touches alpha, so what the cameras left there is overwritten here.
    for (std::size_t i = AlphaChannel; i < picture.pixels.size(); i += Channels) pixels[i] = 255;
}

void BlurScreenshot::SetOutputSize(int size) {
    if (_outputTexture && _outputTexture->Height() == size) return;
    // Whole-number division: a height of 64 on a 1920 by 1080 screen gives a width of 113. A very
    // narrow screen still gets one pixel.
    _outputTexture = std::make_shared<Texture>(std::max(size * Screen::Width() / Screen::Height(), 1), size);
}

void BlurScreenshot::CaptureBlurScreenshot(std::span<Camera* const> cameras) {
    if (!_outputTexture) SetOutputSize(DEFAULT_TEXTURE_SIZE);
    const auto target = std::make_shared<RenderTexture>(_outputTexture->Width(), _outputTexture->Height());
    for (Camera* camera : cameras) {
        // Put back after the render, so the camera's ordinary frames go where they did before.
        const std::shared_ptr<RenderTexture> usualTarget = camera->TargetTexture();
        camera->SetTargetTexture(target);
        camera->Render();
        camera->SetTargetTexture(usualTarget);
    }
    Picture picture = target->ReadPixels();
    for (const int radius : BoxesForGaussian(RADIUS, NUM_PASSES)) Blur(picture, radius);
    _outputTexture->SetPixels(std::move(picture.pixels));
}
