/*
 * Turns the ring of frame times into an RGBA image and two lines of text, and lays both over the
 * game. PrepareTexture bakes the opacity into the background and the colours. RedrawTexture copies
 * that background, paints a bar per sample and uploads the result, held back by the refresh
 * interval. OnGUI then places the finished texture and texts. The bounds are screen fractions
 * counted from the top, while the pixel buffers have their bottom row first.
 */
#include "tools/tester/fps/FpsGraphDisplayer.h"

#include <climits>

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/tester/TesterGUIDocumentHandler.h"

namespace Helvanta::TesterGUI {

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Opacity scales the alpha channel alone and the fraction is dropped: alpha 255 at 0.5 gives 127.
Pixel Scaled(const Rgba8& color, float opacity) {
    const auto channel = [](int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); };
    return {channel(color.r), channel(color.g), channel(color.b),
            channel(static_cast<int>(opacity * static_cast<float>(color.a)))};
}

// Halves go to the even neighbour, as the graph's readings always have.
double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace

std::pair<float, float> FrameTimeBuffer::GetMinMaxFromRange() const {
    // INT_MAX becomes 2^31 as a float, and adding 1 changes nothing at that size.
    float low = static_cast<float>(INT_MAX) + 1;
    float high = -low;
    for (int i = 0; i < Capacity(); ++i) {
        const float sample = (*this)[i];
        // Skips markers, which are -1, and slots not filled yet, which hold 0.
        if (sample <= 0) continue;
        low = std::min(low, sample);
        high = std::max(high, sample);
    }
    return {low, high};
}

// The texture gets one column per sample. Its size is read once here and stays fixed, whatever
// happens to the settings later.
FpsGraphDisplayer::FpsGraphDisplayer(FPSCounterSettings& settings, const FrameTimeBuffer& samples)
    : _settings(&settings),
      _samples(&samples),
      _width(settings.SampleCount()),
      _height(settings.TextureHeight()),
      _xStart(settings.initialRectNormalized.x),
      _xEnd(settings.initialRectNormalized.x + settings.initialRectNormalized.width),
      _yStart(settings.initialRectNormalized.y),
      _yEnd(settings.initialRectNormalized.y + settings.initialRectNormalized.height) {
    PrepareTexture();
    RecaluclateRect();
}

FpsGraphDisplayer::~FpsGraphDisplayer() {
    if (_overlay) _overlay->Destroy();
}

void FpsGraphDisplayer::SetOpacity(float opacity) {
    _settings->opacity = opacity;
    // The painted background carries the opacity in its alpha, so it has to be painted again.
    PrepareTexture();
}

void FpsGraphDisplayer::SetXStart(float value) {
    _xStart = value;
    RecaluclateRect();
}
void FpsGraphDisplayer::SetXEnd(float value) {
    _xEnd = value;
    RecaluclateRect();
}
void FpsGraphDisplayer::SetYStart(float value) {
    _yStart = value;
    RecaluclateRect();
}
void FpsGraphDisplayer::SetYEnd(float value) {
    _yEnd = value;
    RecaluclateRect();
}

void FpsGraphDisplayer::SetRect(Rect rect, bool normalized) {
    // Pixels become fractions: on a screen 1920 wide, x 192 and width 960 give the bounds 0.1 and
    // 0.6.
    const float width = normalized ? 1 : static_cast<float>(Screen::Width());
    const float height = normalized ? 1 : static_cast<float>(Screen::Height());
    _xStart = rect.x / width;
    _xEnd = (rect.x + rect.width) / width;
    _yStart = rect.y / height;
    _yEnd = (rect.y + rect.height) / height;
    RecaluclateRect();
}

void FpsGraphDisplayer::RecaluclateRect() {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    // Either edge may be the larger one: Y bounds 0.95 and 0.86 on a screen 1000 high give y 860
    // and height 90.
    _currentRect = {std::min(_xStart, _xEnd) * width, std::min(_yStart, _yEnd) * height,
                    std::abs(_xEnd - _xStart) * width, std::abs(_yEnd - _yStart) * height};
}

void FpsGraphDisplayer::PrepareTexture() {
    const std::size_t size = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    // Created once and kept, because the overlay's image is given this very object.
    if (!_texture) _texture = std::make_shared<Texture>(_width, _height, TextureFormat::Rgba8, TextureFilter::Nearest);
    _pixels.assign(size, 0);
    _pixelsBg.assign(size, 0);
    // A height of 100 gives 1000 pixels per second of frame time, or one pixel per millisecond.
    _timeToPixelRatio = static_cast<float>(_height) / maxFrameTime;
    const float opacity = _settings->opacity;
    _plotColor = Scaled(_settings->plotColor, opacity);
    _markerColor = Scaled(_settings->markerColor, opacity);
    const auto paint = [this](int column, int row, const Pixel& pixel) {
        std::ranges::copy(pixel, _pixelsBg.begin() + (static_cast<std::ptrdiff_t>(row) * _width + column) * 4);
    };
    const Pixel background = Scaled(_settings->bgColor, opacity);
    const Pixel stripe = Scaled(_settings->bgColorAlt, opacity);
    const Pixel guide = Scaled(_settings->guidesColor, opacity);
    // The width has to be at least 16, or the spacing is 0 and the remainder below is undefined.
    const int stripeSpacing = _width / 16;
    for (int row = 0; row < _height; ++row) {
        for (int column = 0; column < _width; ++column)
            paint(column, row, column % stripeSpacing == 0 ? stripe : background);
        paint(_width - 2, row, {128, 128, 128, 128});
    }
    for (const int row : {static_cast<int>(0.3 * _height), static_cast<int>(0.6 * _height)}) {
        for (int column = 0; column < _width; ++column) paint(column, row, guide);
    }
}

// A frame of 1/90 s gets the base of 3 pixels and slower ones grow from there. With a height of
// 100, 0.0333 s gives ceil(22.2) + 3 = 26, and 0.2 s is cut to 100. Faster frames can come out at
// zero or below, 0.005 s at -3, and then no bar is painted.
int FpsGraphDisplayer::BarHeight(float frameTime) const {
    const int bar = static_cast<int>(std::ceil((frameTime - minFrameTime) * _timeToPixelRatio)) + 3;
    return std::min(bar, _height);
}

void FpsGraphDisplayer::RedrawTexture() {
    const double now = Time::UnscaledTime();
    // The interval also paces the average, which takes in one frame time per redraw and not one
    // per frame.
    if (now - _lastRefresh < _settings->textureRefreshInterval) return;
    if (_pixelsBg.empty()) PrepareTexture();
    RefreshStats();
    _pixels = _pixelsBg;
    const auto paint = [this](int column, int row, const Pixel& pixel) {
        std::ranges::copy(pixel, _pixels.begin() + (static_cast<std::ptrdiff_t>(row) * _width + column) * 4);
    };
    for (int column = 0; column < _width; ++column) {
        // Column 0 is the oldest sample held. Until the ring is full, the columns on the right
        // read empty slots.
        const float sample = (*_samples)[column];
        if (sample == specialMarkerValue) {
            for (int row = 0; row <= _height - 2; ++row) paint(column, row, _markerColor);
            continue;
        }
        for (int row = 0; row < BarHeight(sample); ++row) paint(column, row, _plotColor);
    }
    // The texture's first row is its top one.
    std::vector<std::uint8_t> upload(_pixels.size());
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    // Flips the rows for the upload: row 0 goes to _height - 1. _pixels itself keeps the bottom
    // row first, as PixelAt expects.
    for (int row = 0; row < _height; ++row)
        std::copy_n(_pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    upload.begin() + static_cast<std::ptrdiff_t>((_height - 1 - row) * rowBytes));
    _texture->SetPixels(std::move(upload));
    _lastRefresh = now;
}

// The position is not checked: column and row must lie inside the texture, and a redraw or
// PrepareTexture changes what is read.
Pixel FpsGraphDisplayer::PixelAt(int column, int row) const {
    Pixel pixel;
    std::copy_n(_pixels.begin() + (static_cast<std::ptrdiff_t>(row) * _width + column) * 4, 4, pixel.begin());
    return pixel;
}

std::string FpsGraphDisplayer::Milliseconds(float seconds) {
    if (seconds == 0) return "NaN";
    // Rounds up: 0.0161 s reads 17ms.
    return fmt::format("{}ms", static_cast<long long>(std::ceil(static_cast<double>(seconds) * 1000)));
}

std::string FpsGraphDisplayer::FramesPerSecond(float seconds) {
    if (seconds == 0) return "NaN";
    // Rounds to one decimal: 0.0167 s gives 598.8, then 599, then 59.9.
    return fmt::format("{} FPS", RoundHalfEven(10.0 / seconds) / 10);
}

void FpsGraphDisplayer::RefreshStats() {
    const float last = _samples->GetLastValue();
    // A moving average that starts from the last time while it is still 0. An average of 0.02 and
    // a last time of 0.03 give 0.003 + 0.018 = 0.021.
    _averageTime = last * averageWeight + (_averageTime != 0 ? _averageTime : last) * (1 - averageWeight);
    const auto [low, high] = _samples->GetMinMaxFromRange();
    // The longest frame time is the lowest rate, so high and low swap places here.
    _stats[0] = "Low: " + Milliseconds(high) + "/" + FramesPerSecond(high) + " High: " + Milliseconds(low) + "/" +
                FramesPerSecond(low);
    _stats[1] = "Current average  " + FramesPerSecond(_averageTime) + " last time " + Milliseconds(last) + " ";
}

void FpsGraphDisplayer::SetShown(bool shown) {
    // The flag is kept because the overlay may not exist yet; OnGUI builds it on its first call
    // while shown.
    _shown = shown;
    if (_overlay) _overlay->SetActive(shown);
}

void FpsGraphDisplayer::BuildOverlay() {
    // OnGUI finds the children by the names given here, so the names must change in both places
    // together.
    _overlay = SceneObject::Create("FPSGraph", &TesterGUIDocumentHandler::Instance()->Node());
    const Ref<Canvas> canvas = _overlay->AddComponent<Canvas>();
    // Over the game and over the tester panel.
    canvas->SetSortingOrder(6000);
    canvas->SetCatchesPointer(false);
    const Ref<SceneObject> graph = SceneObject::Create("Graph", _overlay);
    graph->AddComponent<RectTransform>();
    graph->AddComponent<Image>()->SetTexture(_texture);
    for (int line = 0; line < 2; ++line) {
        const Ref<SceneObject> stats = SceneObject::Create(fmt::format("Stats{}", line), _overlay);
        RectTransform& rect = *stats->AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        const Ref<Text> text = stats->AddComponent<Text>();
        text->SetRichText(false);
        text->SetFontMaterial("Outline");
        text->SetAlign(TextAlign::Left);
    }
}

void FpsGraphDisplayer::OnGUI() {
    if (!_shown) return;
    if (!_overlay) BuildOverlay();
    const Ref<Canvas> canvas = _overlay->GetComponent<Canvas>();
    // The rectangle and the font size are in screen pixels; dividing by the scale turns them into
    // canvas units. A factor of 0 or less counts as 1.
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    const float x0 = std::min(_xStart, _xEnd), x1 = std::max(_xStart, _xEnd);
    const float y0 = std::min(_yStart, _yEnd), y1 = std::max(_yStart, _yEnd);
    RectTransform& graph = *_overlay->Find("Graph")->GetComponent<RectTransform>();
    // Bounds count from the top, anchors from the bottom: 0.86 to 0.95 become 0.05 to 0.14. With a
    // size delta of zero the graph fills exactly that span.
    graph.SetAnchorMin({x0, 1 - y1});
    graph.SetAnchorMax({x1, 1 - y0});
    graph.SetSizeDelta({0, 0});
    graph.SetAnchoredPosition({0, 0});
    const auto fontSize = static_cast<float>(_settings->fontSize);
    for (int line = 0; line < 2; ++line) {
        const Ref<SceneObject> stats = _overlay->Find(fmt::format("Stats{}", line));
        RectTransform& rect = *stats->GetComponent<RectTransform>();
        // The first line sits 5 pixels inside the rectangle's corner and the second a font size
        // plus 3 lower: with size 20, at 5 and 28 pixels.
        rect.SetAnchoredPosition({(_currentRect.x + 5) / scale, -(_currentRect.y + 5 + line * (fontSize + 3)) / scale});
        rect.SetSizeDelta({_currentRect.width / scale, (fontSize + 5) / scale});
        Text& text = *stats->GetComponent<Text>();
        text.SetFontSize(fontSize / scale);
        // The text fades less than the graph: opacity 0.4 gives 0.6, and from two thirds upwards
        // the text is solid.
        text.SetColor({1, 1, 1, std::min(1.0f, _settings->opacity * 1.5f)});
        text.SetText(_stats[static_cast<std::size_t>(line)]);
    }
}

}  // namespace Helvanta::TesterGUI
