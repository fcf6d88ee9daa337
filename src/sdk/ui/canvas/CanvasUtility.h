#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "sdk/ui/UIConfigNode.h"

class Camera;
class Canvas;
class SceneObject;

namespace Helvanta::UI {

// The screen as the safe-area arithmetic sees it.
struct ScreenFacts {
    Vector2 size;
    // Where nothing of the device covers the screen.
    Rect safeArea;
    std::string deviceModel;

    static ScreenFacts Current();
};

// Paddings in canvas units: horizontal is (left, right), vertical (top, bottom); the scaler padding is added to the
// reference resolution.
struct SafeArea {
    Vector2 scalerPadding{0};
    Vector2 horizontalPadding{0};
    Vector2 verticalPadding{0};
    Vector2 referenceResolution{0};
    float matchWidthOrHeight = 0;
    // The canvas was shrunk to the safe area.
    bool shrank = false;
};

// Builds the window framework's canvases and works out how far they keep clear of the screen's insets.
namespace CanvasUtility {

// The framework's canvases sort from here up to 29999: above every canvas of the game, below the tester's panel.
constexpr int SortingOrderBase = 20000;
// A screen at most this wide for its length counts as very long.
constexpr float LongScreenAspect = 0.59f;

SafeArea CalculateSafeArea(const CanvasConfiguration& canvas, const UIConfigNode& node, const ScreenFacts& screen);
// By canvas name, from the running configuration; an unknown name takes the main canvas with a warning.
SafeArea CalculateSafeArea(std::string_view canvasId);

// Whether the renderer draws cameras in stacks, as the UI camera wants to be drawn: right after the main camera.
bool IsUrp();
// The UI's camera, "Camera" under the parent: orthographic, seeing the UI layer alone. With stacks it is an overlay
// camera that clears nothing; without, a camera of its own depth that keeps what was drawn before it.
Ref<Camera> CreateUiCamera(const UIConfigNode& node, const Ref<SceneObject>& parent);
// Puts the UI camera at the end of the main camera's stack.
void AddCameraToUrpStack(Camera* baseCamera, Camera& stackedCamera);

struct CreatedCanvas {
    Ref<Canvas> canvas;
    // The child "SafeArea", under which windows go.
    Ref<SceneObject> windowsRoot;
    bool shrankToSafeArea = false;
};
// Drawn through the camera when the configuration says so and there is one.
CreatedCanvas CreateCanvasFromConfig(const Ref<SceneObject>& root, Camera* camera, const CanvasConfiguration& canvas,
                                     const UIConfigNode& node);

}  // namespace CanvasUtility
}  // namespace Helvanta::UI
