#pragma once

#include "ui/window/DialogRequests.h"
#include "ui/window/UIWindow.h"

class LayerOverlay;

// One storey of the interface: its windows from the bottom up, the requests waiting for it and its backdrop.
// An exclusive layer shows one window at a time.
class Layer : public Object {
public:
    Layer(UILayerEnum name, bool exclusive, SceneObject& canvas);
    ~Layer() override;

    UILayerEnum Name() const { return _name; }
    bool Exclusive() const { return _exclusive; }
    // The object that its windows, and tooltips, are children of.
    const Ref<SceneObject>& LayerTransform() const { return _layerTransform; }
    Vector2 Center() const;
    // A disabled layer is transparent.
    bool Enable() const;
    void SetEnable(bool enable);
    UIVoModel& LayerUiVoModel() { return _layerUiVoModel; }

    std::vector<Ref<UIWindow>> AllUIwindows() const;
    int WindowsCount() const;
    int VisibleWindowsCount() const;
    int BlockingWindowsCount() const;
    Ref<UIWindow> WindowOnTop() const;
    Ref<UIWindow> GetUiWindow(std::string_view name) const;
    // The topmost window of that class or interface.
    template <class T>
    Ref<T> GetUiWindow() const {
        for (auto window = _windows.rbegin(); window != _windows.rend(); ++window) {
            if (T* match = dynamic_cast<T*>(window->Get())) return match;
        }
        return {};
    }

    // Puts the window on top, also if it is in the layer already.
    void Add(UIWindow& window);
    void Remove(UIWindow& window);
    // Closes all at once, and drops the waiting requests.
    void RemoveAll();

    void ShowOverlay(const OverlaySetting& setting);
    void HideOverlay(bool animate);
    bool HasOverlay() const;

    // Takes a hidden window's data away and switches its canvas off.
    static void Silence(UIWindow& window);

private:
    UILayerEnum _name;
    bool _exclusive;
    Ref<SceneObject> _layerTransform;
    Ref<CanvasGroup> _canvasGroup;
    std::vector<Ref<UIWindow>> _windows;
    UIVoModel _layerUiVoModel;
    Ref<LayerOverlay> _overlayInstance;
};
