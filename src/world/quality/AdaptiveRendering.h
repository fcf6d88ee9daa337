#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"

// The screen as it was when this was made.
struct ScreenInfo {
    ScreenInfo();
    std::string ToString() const;

    int Width;
    int Height;
    float Dpi;
};

// Draws the world with fewer pixels for as long as frames are too slow. The scale is remembered and never rises again.
class AdaptiveRendering : public Object {
public:
    static constexpr float Step = 0.05f;
    static constexpr float MaxScale = 1;
    static constexpr const char* ScaleFactorKey = "SavedScaleFactor";

    // Applies the remembered scale. The world never gets coarser than `minDpi`.
    explicit AdaptiveRendering(float minDpi);

    // Watches the frame rate until Stop(), or the end of this object.
    void Run(float lowFps) { _loop = Watch(lowFps).AsSubscription(); }
    void Stop() { _loop.Dispose(); }

    float Scale() const { return _scale; }
    const ScreenInfo& GetScreenInfo() const { return _screenInfo; }

private:
    Task<> Watch(float lowFps);
    void SetScale(float scale);

    ScreenInfo _screenInfo;
    float _minScale;
    float _scale = MaxScale;
    Subscription _loop;
};
