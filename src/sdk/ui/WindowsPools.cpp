/*
 * Keeps one pool for each origin window and hands out copies of it. GetPooledWindowInstance finds
 * or creates the pool, takes a copy and records which pool it came from. ReleasePooledWindow uses
 * that record to give a copy back, or dissolves the whole pool when it is passed the origin.
 * Taking a copy registers it with the UI service, and returning it removes it from its hierarchy.
 * Initialize must run first, since the pools are created under the parent it makes.
 */
#include "sdk/ui/WindowsPools.h"

#include <stdexcept>

#include "engine/core/Strings.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/Core.h"
#include "sdk/ui/Hierarchy.h"
#include "sdk/ui/IUIService.h"

namespace Helvanta::UI {

namespace {

// Moves an object under another as it stands in the world, and gives it back its own scale and offsets there.
void MoveKeepingLook(SceneObject& object, const Ref<SceneObject>& parent) {
    // Scale and offsets are read before the move, because keeping the place in the world makes
    // SetParent rewrite the local values.
    const Vector3 scale = object.LocalScale();
    const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
    const Vector2 offsetMin = rect ? rect->OffsetMin() : Vector2();
    const Vector2 offsetMax = rect ? rect->OffsetMax() : Vector2();
    object.SetParent(parent, true);
    object.SetLocalScale(scale);
    if (rect) {
        rect->SetOffsetMin(offsetMin);
        rect->SetOffsetMax(offsetMax);
    }
}

}  // namespace

// One pool

WindowPool::WindowPool(Window& originWindow, const Ref<SceneObject>& poolParent)
    : _originWindow(&originWindow), _poolParent(poolParent) {
    MoveKeepingLook(originWindow.Node(), poolParent);
}

Ref<Window> WindowPool::CreateElement() {
    if (!_poolParent || !_originWindow) return {};
    const Ref<Window> copy = Instantiate(_originWindow, _poolParent);
    ++_created;
    // With origin key "Shop" and a count of 3, the copy is called "Shop3", so copies don't clash
    // with the origin or each other.
    copy->SetKeyInternal(_originWindow->Key() + std::to_string(_created));
    copy->MarkAsInstance();
    return copy;
}

void WindowPool::OnObjectTaken(const Ref<Window>& copy) {
    if (!copy) return;
    if (const Ref<IUIService> service = Core::GetService<IUIService>()) service->RegisterWindow(copy.Get());
    // Set after registering, so that these values win over whatever registration did to the scale
    // and offsets.
    if (_originWindow) copy->Node().SetLocalScale(_originWindow->Node().LocalScale());
    if (const Ref<RectTransform> rect = copy->GetComponent<RectTransform>()) {
        rect->SetOffsetMin({});
        rect->SetOffsetMax({});
    }
}

void WindowPool::OnObjectReturned(const Ref<Window>& copy) {
    if (!copy) return;
    copy->SetSourceScene({});
    if (Hierarchy* hierarchy = copy->ParentHierarchy()) hierarchy->RemoveWindow(copy->Key());
    if (_poolParent) copy->Node().SetParent(_poolParent, true);
}

void WindowPool::RemovePool() {
    while (!InUse().empty()) Release(InUse().back());
    // Reached only once the copies in use have been released, since returning one moves it under
    // this parent.
    if (_poolParent) _poolParent->Destroy();
}

// The registry

void WindowsPools::Initialize() {
    _poolsParent = SceneObject::Create(std::string(PoolsParentName));
    _poolsParent->KeepAcrossScenes();
    // The shared parent is inactive, so windows resting in a pool are not shown.
    _poolsParent->SetActive(false);
}

void WindowsPools::Deinitialize() {
    if (_poolsParent) _poolsParent->Destroy();
    _pools.clear();
    // These entries hold plain pointers to the pools just dropped, so they have to go too.
    _instancesFromPools.clear();
}

IWindowPool* WindowsPools::RegisterPooledWindow(Window& originWindow) {
    if (_pools.contains(&originWindow)) {
        throw std::invalid_argument(Strings::Format(
            "WindowPool with the same origin window is already registered. Type of origin window: {0}, key of origin "
            "window: {1}.",
            originWindow.GetType().FullName(), originWindow.Key()));
    }
    const Ref<SceneObject> poolParent = SceneObject::Create(originWindow.Node().Name() + " Pool", _poolsParent);
    auto pool = std::make_unique<WindowPool>(originWindow, poolParent);
    // The map owns the pool. The returned pointer is valid until the origin is released or
    // Deinitialize runs.
    return _pools.emplace(&originWindow, std::move(pool)).first->second.get();
}

IWindowPool* WindowsPools::GetWindowPool(const Window& window) {
    // The maps are keyed by a Ref to a non-const window, and the cast serves only the look-up.
    const Ref<Window> key = const_cast<Window*>(&window);
    if (const auto copy = _instancesFromPools.find(key); copy != _instancesFromPools.end()) return copy->second;
    if (const auto origin = _pools.find(key); origin != _pools.end()) return origin->second.get();
    return nullptr;
}

IWindowPool* WindowsPools::GetOrCreateWindowPool(Window& window) {
    IWindowPool* pool = GetWindowPool(window);
    return pool ? pool : RegisterPooledWindow(window);
}

Window* WindowsPools::GetPooledWindowInstance(Window& originWindow) {
    IWindowPool* pool = GetOrCreateWindowPool(originWindow);
    if (!pool)
        throw std::invalid_argument("Could not create window pool for origin window with key: " + originWindow.Key() +
                                    ".");
    const Ref<Window> copy = pool->GetInstance();
    if (!copy) {
        pool->ReleaseInstance(copy);
        return nullptr;
    }
    _instancesFromPools[copy] = _pools.at(&originWindow).get();
    return copy.Get();
}

void WindowsPools::ReleasePooledWindow(Window& window) {
    const Ref<Window> key = &window;
    if (const auto copy = _instancesFromPools.find(key); copy != _instancesFromPools.end()) {
        WindowPool* pool = copy->second;
        // The pool pointer is copied first, as erasing invalidates the iterator. The record is
        // gone before the return begins, so the copy no longer counts as handed out.
        _instancesFromPools.erase(copy);
        pool->ReleaseInstance(key);
        return;
    }
    if (const auto origin = _pools.find(key); origin != _pools.end()) {
        // Moved out of the map so that the pool outlives its entry: RemovePool still works on it,
        // and its address then picks out the leftover copy records.
        std::unique_ptr<WindowPool> pool = std::move(origin->second);
        _pools.erase(origin);
        pool->RemovePool();
        std::erase_if(_instancesFromPools, [&](const auto& copy) { return copy.second == pool.get(); });
    }
}

}  // namespace Helvanta::UI
