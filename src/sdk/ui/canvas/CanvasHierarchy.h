#pragma once

#include <map>
#include <memory>

#include "sdk/core/collections/ObjectPool.h"
#include "sdk/ui/Hierarchy.h"
#include "sdk/ui/UIConfigNode.h"

class Camera;
class Canvas;

namespace Helvanta::UI {

// Canvases of one configuration, ready to take a run of windows.
class CanvasObjectPool final : public BaseObjectPool<Ref<Canvas>> {
public:
    CanvasObjectPool(CanvasConfiguration configuration, Ref<SceneObject> root, Ref<Camera> camera,
                     const UIConfigNode& node);

private:
    Ref<Canvas> CreateElement() override;
    void DestroyElement(const Ref<Canvas>& canvas) override;
    void OnObjectReturned(const Ref<Canvas>& canvas) override;

    CanvasConfiguration _configuration;
    Ref<SceneObject> _root;
    Ref<Camera> _camera;
    const UIConfigNode& _node;
};

// Gives each run of consecutive visible windows of one canvas configuration a canvas of its own, and sorts those
// canvases, so that windows of different configurations interleave. Hidden windows park on an inactive canvas.
class CanvasHierarchy final : public Hierarchy {
public:
    static constexpr std::string_view MainCanvasKey = "main";

    // The camera is the UI's, when its canvases are drawn through one.
    CanvasHierarchy(const Ref<SceneObject>& root, Camera* camera, const UIConfigNode& node);
    ~CanvasHierarchy() override;

    // A run of windows on one canvas.
    struct SortedCanvas {
        Ref<Canvas> canvas;
        Ref<SceneObject> windowsRoot;
        std::string key;
        std::vector<Ref<Window>> windows;
    };
    // In sorting order.
    const std::vector<std::unique_ptr<SortedCanvas>>& Canvases() const { return _canvases; }
    // The position of its first window among the visible ones, and of its last.
    int Min(const SortedCanvas& canvas) const;
    int Max(const SortedCanvas& canvas) const;

    void AssignWindow(Window& window) override;
    void SortWindow(Window& window, int index) override;
    void WindowWasHidden(Window& window) override;
    void RemoveWindowInternal(Window& window) override;

private:
    std::string CanvasKeyOf(const Window& window) const;
    void Park(Window& window);
    SortedCanvas* CanvasOf(const Window& window) const;
    SortedCanvas& TakeNewCanvas(const std::string& key);
    void MoveOnto(SortedCanvas& target, Window& window, int index);
    void TakeOff(SortedCanvas& canvas, const Window& window);
    void SortCanvases();

    std::map<std::string, std::unique_ptr<CanvasObjectPool>> _canvasPool;
    std::map<std::string, Ref<Canvas>> _disabledCanvases;
    std::vector<std::unique_ptr<SortedCanvas>> _canvases;
    int _orderInLayerRelativeDistance;
};

}  // namespace Helvanta::UI
