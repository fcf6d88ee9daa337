#pragma once

#include <map>
#include <memory>

#include "engine/core/Math.h"
#include "sdk/core/collections/ObjectPool.h"
#include "sdk/ui/windows/Window.h"

namespace Helvanta::UI {

class IWindowPool {
public:
    virtual ~IWindowPool() = default;

    // In the order they were taken.
    virtual const std::vector<Ref<Window>>& InstancesInUse() const = 0;
    virtual Ref<Window> GetInstance() = 0;
    virtual void RemovePool() = 0;
    virtual void ReleaseInstance(const Ref<Window>& instance) = 0;
    virtual void Populate(unsigned size) = 0;
};

class IWindowsPools {
public:
    virtual ~IWindowsPools() = default;

    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual Window* GetPooledWindowInstance(Window& originWindow) = 0;
    virtual void ReleasePooledWindow(Window& window) = 0;
    virtual IWindowPool* GetWindowPool(const Window& window) = 0;
    virtual IWindowPool* GetOrCreateWindowPool(Window& window) = 0;
};

// The copies of one pool origin. A copy is registered while it is in use and parked under the pool's object, which
// lies in an inactive root, when it has been hidden.
class WindowPool final : public BaseObjectPool<Ref<Window>>, public IWindowPool {
public:
    WindowPool(Window& originWindow, const Ref<SceneObject>& poolParent);

    const std::vector<Ref<Window>>& InstancesInUse() const override { return InUse(); }
    Ref<Window> GetInstance() override { return Get(); }
    void RemovePool() override;
    void ReleaseInstance(const Ref<Window>& instance) override { Release(instance); }
    void Populate(unsigned size) override { BaseObjectPool::Populate(static_cast<int>(size)); }

private:
    Ref<Window> CreateElement() override;
    void DestroyElement(const Ref<Window>&) override {}
    void OnObjectTaken(const Ref<Window>& copy) override;
    void OnObjectReturned(const Ref<Window>& copy) override;

    Ref<Window> _originWindow;
    Ref<SceneObject> _poolParent;
    int _created = 0;
};

// Every pool, owned by the UI service.
class WindowsPools final : public IWindowsPools {
public:
    static constexpr std::string_view PoolsParentName = "CoreWindowsPools";

    void Initialize() override;
    void Deinitialize() override;
    Window* GetPooledWindowInstance(Window& originWindow) override;
    void ReleasePooledWindow(Window& window) override;
    IWindowPool* GetWindowPool(const Window& window) override;
    IWindowPool* GetOrCreateWindowPool(Window& window) override;
    // Throws std::invalid_argument for an origin that has one already.
    IWindowPool* RegisterPooledWindow(Window& originWindow);

private:
    Ref<SceneObject> _poolsParent;
    std::map<Ref<Window>, std::unique_ptr<WindowPool>> _pools;
    std::map<Ref<Window>, WindowPool*> _instancesFromPools;
};

}  // namespace Helvanta::UI
