#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "tools/tester/TesterGUIConfigNode.h"
#include "tools/tester/output/Buffer.h"

class SceneObject;
class Text;
class Texture;

namespace Helvanta::TesterGUI {

// The last frames' times in seconds; -1 is a marker.
class FrameTimeBuffer : public Output::Buffer<float> {
public:
    using Buffer::Buffer;

    // The smallest and largest positive sample; (2^31, -2^31) when there is none.
    std::pair<float, float> GetMinMaxFromRange() const;
    float GetLastValue() const { return LastAddedValue(); }
};

// Draws the frame times as bars on a small texture, with the lowest and highest frame rate and the average above
// them, over the game.
class FpsGraphDisplayer {
public:
    static constexpr float specialMarkerValue = -1;
    static constexpr float averageWeight = 0.1f;
    static constexpr float maxFrameTime = 0.1f;
    static constexpr float minFrameTime = 1.0f / 90;

    FpsGraphDisplayer(FPSCounterSettings& settings, const FrameTimeBuffer& samples);
    ~FpsGraphDisplayer();

    float Opacity() const { return _settings->opacity; }
    void SetOpacity(float opacity);
    float XStart() const { return _xStart; }
    float XEnd() const { return _xEnd; }
    float YStart() const { return _yStart; }
    float YEnd() const { return _yEnd; }
    void SetXStart(float value);
    void SetXEnd(float value);
    void SetYStart(float value);
    void SetYEnd(float value);
    // As fractions of the screen, or in pixels.
    void SetRect(Rect rect, bool normalized);
    void RecaluclateRect();
    const Rect& CurrentRect() const { return _currentRect; }

    void PrepareTexture();
    void RedrawTexture();
    // Places the graph and its two lines over the game; hidden while the counter is.
    void OnGUI();
    void SetShown(bool shown);

    // RGBA, the bottom row first.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    std::array<std::uint8_t, 4> PixelAt(int column, int row) const;
    const std::array<std::string, 2>& Stats() const { return _stats; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    float TimeToPixelRatio() const { return _timeToPixelRatio; }
    // The bar height of one frame time, in pixels.
    int BarHeight(float frameTime) const;

    static std::string Milliseconds(float seconds);
    static std::string FramesPerSecond(float seconds);

private:
    void RefreshStats();
    void BuildOverlay();

    FPSCounterSettings* _settings;
    const FrameTimeBuffer* _samples;
    int _width;
    int _height;
    std::shared_ptr<Texture> _texture;
    std::vector<std::uint8_t> _pixels;
    std::vector<std::uint8_t> _pixelsBg;
    double _lastRefresh = 0;
    float _timeToPixelRatio = 1;
    Rect _currentRect;
    float _xStart, _xEnd, _yStart, _yEnd;
    std::array<std::uint8_t, 4> _plotColor{}, _markerColor{};
    float _averageTime = 0;
    std::array<std::string, 2> _stats;
    Ref<SceneObject> _overlay;
    bool _shown = false;
};

}  // namespace Helvanta::TesterGUI
