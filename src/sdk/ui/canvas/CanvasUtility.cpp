/*
 * Works out how far a canvas keeps clear of the screen's insets, and builds canvases and the UI
 * camera from the configuration. CalculateSafeArea picks a calculation by the node's mode.
 * CreateCanvasFromConfig uses its result twice: the scaler padding enlarges the reference
 * resolution, and the other paddings become the margins of the "SafeArea" child.
 */
#include "sdk/ui/canvas/CanvasUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::UI::CanvasUtility {

namespace {

// A width or height that the platform left out is the screen's.
Rect SafeRectOf(const ScreenFacts& screen) {
    // Only the sizes are replaced; x and y pass through. On a screen 1080 wide, a width of 0
    // becomes 1080 and -1000 becomes 1000.
    Rect safe = screen.safeArea;
    safe.width = std::abs(safe.width) < 1 ? screen.size.x : std::abs(safe.width);
    safe.height = std::abs(safe.height) < 1 ? screen.size.y : std::abs(safe.height);
    return safe;
}

// Works in screen pixels, with safe.y counted from the bottom. A 1000x2000 screen whose safe area
// has y 50 and height 1850 gets top 2000 - 50 - 1850 = 100 and bottom 50. The reference resolution
// becomes the safe size even when nothing shrank.
void ScreenSafeArea(SafeArea& result, const ScreenFacts& screen, bool portrait) {
    const Rect safe = SafeRectOf(screen);
    result.referenceResolution = {safe.width, safe.height};
    const bool smaller = portrait ? safe.height < screen.size.y : safe.width < screen.size.x;
    if (!smaller) return;
    result.verticalPadding = {screen.size.y - safe.y - safe.height, safe.y};
    result.horizontalPadding = {safe.x, screen.size.x - safe.x - safe.width};
    result.shrank = true;
}

// Scales pixels by k into canvas units. A 1000x2000 screen has aspect 0.5, so width is used:
// reference width 500 over a safe width of 1000 at x 0 gives k = 0.5. With safe y 50 and height
// 1850, the reference is 500x925, the top 1000 - 25 - 925 = 50 and the bottom 25.
void HybridSafeArea(SafeArea& result, const CanvasConfiguration& canvas, const ScreenFacts& screen, bool portrait,
                    float aspect) {
    const bool byHeight = aspect > LongScreenAspect || !portrait;
    const float reference = byHeight ? canvas.referenceResolutionHeight : canvas.referenceResolutionWidth;
    const float safeLength =
        byHeight ? screen.safeArea.height - screen.safeArea.y : screen.safeArea.width - screen.safeArea.x;
    const float k = reference / safeLength;
    const Rect safe = SafeRectOf(screen);
    result.referenceResolution = {k * safe.width, k * safe.height};
    if (portrait && k * screen.size.y > k * safe.height) {
        result.matchWidthOrHeight = 0;
    } else if (!portrait && k * screen.size.x > k * safe.width) {
        result.matchWidthOrHeight = aspect < LongScreenAspect ? 1 : canvas.matchWidthOrHeight;
    } else {
        // The long side is fully usable, so only the scaled reference resolution is kept, without
        // padding.
        return;
    }
    result.verticalPadding = {k * screen.size.y - k * safe.y - k * safe.height, k * safe.y};
    result.horizontalPadding = {k * safe.x, k * screen.size.x - k * safe.x - k * safe.width};
    result.shrank = true;
}

void ConfiguredSafeArea(SafeArea& result, const CanvasConfiguration& canvas, const UIConfigNode& node,
                        const ScreenFacts& screen, bool portrait, float aspect) {
    const float width = canvas.referenceResolutionWidth;
    const float height = canvas.referenceResolutionHeight;
    const float referenceAspect = std::min(width, height) / std::max(width, height);
    // Both aspects are short side over long side, so the smaller one belongs to the longer screen.
    // Padding starts when the screen is longer than the reference by more than the threshold.
    if (referenceAspect - aspect > node.safeAreaTriggerThreshold) {
        const float share = node.safeAreaProportions;
        const bool veryLong = aspect < LongScreenAspect && node.matchShorterDimensionForSafeArea;
        if (portrait) {
            // The length gained at the reference width. For 1080x1920 and aspect 0.45 it is 1080 /
            // 0.45 - 1920 = 480; a share of 0.75 gives the top 360 and the bottom 120.
            const float extra = width / aspect - height;
            result.verticalPadding = {extra * share, extra * (1 - share)};
            result.scalerPadding = {0, extra};
            if (veryLong) result.matchWidthOrHeight = 0;
        } else {
            const float extra = height / aspect - width;
            result.horizontalPadding = {extra * share, extra * (1 - share)};
            result.scalerPadding = {extra, 0};
            if (veryLong) result.matchWidthOrHeight = 1;
        }
        // A maximum below 1 means no cap. The scaler padding is not capped, so the reference
        // resolution still grows by the full extra.
        if (node.maximumCanvasSafeAreaOffset >= 1) {
            const auto cap = static_cast<float>(node.maximumCanvasSafeAreaOffset);
            Vector2& padding = portrait ? result.verticalPadding : result.horizontalPadding;
            padding = {std::min(padding.x, cap), std::min(padding.y, cap)};
        }
        result.shrank = true;
    }
    const auto& devices = node.safeAreaHorizontalBottomOffsetDevices;
    // Looks at the configured canvas, not the screen. It comes after the cap, which therefore does
    // not limit this offset.
    if (width > height && std::ranges::count(devices, screen.deviceModel) > 0) {
        result.verticalPadding.y = node.safeAreaHorizontalBottomOffset;
        result.scalerPadding.y += node.safeAreaHorizontalBottomOffset;
    }
}

}  // namespace

SafeArea CalculateSafeArea(const CanvasConfiguration& canvas, const UIConfigNode& node, const ScreenFacts& screen) {
    SafeArea result;
    result.matchWidthOrHeight = canvas.matchWidthOrHeight;
    result.referenceResolution = {canvas.referenceResolutionWidth, canvas.referenceResolutionHeight};
    // A square screen counts as landscape. The aspect is at most 1 whichever way the screen is
    // turned.
    const bool portrait = screen.size.y / screen.size.x > 1;
    const float aspect = std::min(screen.size.x, screen.size.y) / std::max(screen.size.x, screen.size.y);
    // Ignoring the safe area overrides the node's mode and leaves the configured resolution and
    // match value with zero paddings.
    switch (canvas.ignoreSafeArea ? SafeAreaMode::Disabled : node.safeAreaMode) {
        case SafeAreaMode::Disabled: break;
        case SafeAreaMode::ScreenSafeArea: ScreenSafeArea(result, screen, portrait); break;
        case SafeAreaMode::Hybrid: HybridSafeArea(result, canvas, screen, portrait, aspect); break;
        case SafeAreaMode::CanvasConfiguration:
            ConfiguredSafeArea(result, canvas, node, screen, portrait, aspect);
            break;
    }
    return result;
}

SafeArea CalculateSafeArea(std::string_view canvasId) {
    const std::shared_ptr<UIConfigNode> node = Core::Config().GetConfigNode<UIConfigNode>();
    const CanvasConfiguration* canvas = node->FindCanvas(canvasId);
    if (!canvas) {
        Log::Warning(
            [&] { return "The canvas " + std::string(canvasId) + " is not defined in config. Using main canvas."; });
        canvas = &node->mainCanvas;
    }
    return CalculateSafeArea(*canvas, *node, ScreenFacts::Current());
}

// The answer is fixed, so CreateUiCamera picks the overlay type; its other branch applies only if
// this changes.
bool IsUrp() { return true; }

Ref<Camera> CreateUiCamera(const UIConfigNode& node, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = SceneObject::Create("Camera", parent);
    object->SetLayer(node.uiLayer);
    const Ref<Camera> camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    camera->SetClipPlanes(-10, 10);
    // Neither kind clears the picture: the stacked one draws over the main camera's, the other over every camera
    // of lower depth.
    camera->SetClears(false);
    camera->SetRenderType(IsUrp() ? CameraRenderType::Overlay : CameraRenderType::Base);
    camera->SetDepth(node.cameraDepth);
    // The layer is a number, not a mask: layer 5 gives 1 << 5 = 32.
    camera->SetCullingMask(1 << node.uiLayer);
    camera->SetAllowMsaa(node.enableCameraMsaa);
    return camera;
}

void AddCameraToUrpStack(Camera* baseCamera, Camera& stackedCamera) {
    if (!baseCamera) return Log::Warning("Can't add ui camera to stack because main camera is null!");
    baseCamera->AddToStack(stackedCamera);
}

CreatedCanvas CreateCanvasFromConfig(const Ref<SceneObject>& root, Camera* camera,
                                     const CanvasConfiguration& configuration, const UIConfigNode& node) {
    const Ref<SceneObject> object = SceneObject::Create("Canvas " + configuration.name, root);
    object->SetLayer(node.uiLayer);
    const Ref<Canvas> canvas = object->AddComponent<Canvas>();
    canvas->SetWorldCamera(camera);
    // Mode 1 falls back to overlay without a camera. Values other than 1 and 2, 0 included, also
    // give overlay.
    switch (configuration.renderMode) {
        case 1: canvas->SetRenderMode(camera ? RenderMode::ScreenCamera : RenderMode::Overlay); break;
        case 2: canvas->SetRenderMode(RenderMode::World); break;
        default: canvas->SetRenderMode(RenderMode::Overlay); break;
    }

    const SafeArea safeArea = CalculateSafeArea(configuration, node, ScreenFacts::Current());
    canvas->SetMatchWidthOrHeight(safeArea.matchWidthOrHeight);
    // With 480 of extra, a 1080x1920 canvas is scaled as 1080x2400, so uncapped paddings of 360
    // and 120 still leave windows 1920 of height on a screen of that shape.
    canvas->SetReferenceResolution(safeArea.referenceResolution + safeArea.scalerPadding);
    canvas->SetCatchesPointer(configuration.graphicRaycaster);

    const Ref<SceneObject> windowsRoot = SceneObject::Create("SafeArea", object);
    windowsRoot->SetLayer(node.uiLayer);
    RectTransform& rect = RectTransform::Of(*windowsRoot);
    rect.Stretch({.left = safeArea.horizontalPadding.x,
                  .top = safeArea.verticalPadding.x,
                  .right = safeArea.horizontalPadding.y,
                  .bottom = safeArea.verticalPadding.y});
    return {canvas, windowsRoot, safeArea.shrank};
}

}  // namespace Helvanta::UI::CanvasUtility

namespace Helvanta::UI {
ScreenFacts ScreenFacts::Current() { return {Screen::Size(), Screen::SafeArea(), {}}; }
}  // namespace Helvanta::UI
