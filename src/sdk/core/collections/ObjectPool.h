#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Helvanta {

// Hands out elements and takes them back for reuse. A Handle is a shared_ptr or a Ref; one that has died is passed
// over.
template <class Handle>
class BaseObjectPool {
public:
    virtual ~BaseObjectPool() = default;

    int Count() const { return Active() + Inactive(); }
    int Active() const { return static_cast<int>(_objectsInUse.size()); }
    int Inactive() const { return static_cast<int>(_stack.size()); }
    // In the order they were taken.
    const std::vector<Handle>& InUse() const { return _objectsInUse; }

    Handle Get() {
        Handle element;
        for (; !element && !_stack.empty(); _stack.pop_back()) element = _stack.back();
        if (!element) element = CreateElement();
        _objectsInUse.push_back(element);
        OnObjectTaken(element);
        return element;
    }

    // Ignores an element that this pool has not handed out.
    void Release(Handle element) {
        if (std::erase(_objectsInUse, element) == 0 || !element) return;
        const bool isKept = MaximumInactiveElements == 0 || _stack.size() < MaximumInactiveElements;
        if (isKept) _stack.push_back(element);
        OnObjectReturned(element);
        if (!isKept) DestroyElement(element);
    }

    // Creates elements until that many are inactive.
    void Populate(int size) {
        while (Inactive() < size) _stack.push_back(CreateElement());
    }

    // Destroys the inactive elements.
    void Clear() {
        for (const Handle& element : std::exchange(_stack, {})) {
            if (element) DestroyElement(element);
        }
    }

    // 0 means no limit.
    unsigned MaximumInactiveElements = 0;

protected:
    virtual Handle CreateElement() = 0;
    virtual void DestroyElement(const Handle& element) = 0;
    virtual void OnObjectTaken(const Handle& element) {}
    virtual void OnObjectReturned(const Handle& element) {}

private:
    std::vector<Handle> _stack;
    std::vector<Handle> _objectsInUse;
};

// A pool that is told how to make, destroy and reset its elements. The last two may be left out.
template <class T, class Handle = std::shared_ptr<T>>
class ObjectPool : public BaseObjectPool<Handle> {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(
        std::function<Handle()> creator = [] { return std::make_shared<T>(); }, Action destructor = {},
        Action resetter = {}, int initialSize = 0)
        : _elementCreator(std::move(creator)),
          _elementDestructor(std::move(destructor)),
          _elementResetter(std::move(resetter)) {
        this->Populate(initialSize);
    }

private:
    Handle CreateElement() final { return _elementCreator(); }
    void DestroyElement(const Handle& element) final {
        if (_elementDestructor) _elementDestructor(*element);
    }
    void OnObjectReturned(const Handle& element) final {
        if (_elementResetter) _elementResetter(*element);
    }

    std::function<Handle()> _elementCreator;
    Action _elementDestructor;
    Action _elementResetter;
};

}  // namespace Helvanta
