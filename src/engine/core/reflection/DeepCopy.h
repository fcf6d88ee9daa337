#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/reflection/Describe.h"

// Copies the described fields of values, and all that they own. What was shared is shared among the copies, and a Ref
// to something that was copied refers to the copy. What is not described (listeners, caches) stays as it is.
class Copier {
public:
    // Says beforehand that `copy` stands for `original`.
    void Pair(const Object& original, Object& copy) { _copies[&original] = &copy; }
    void Copy(const Type& type, void* to, const void* from);
    // Points the Refs at targets that were copied after them.
    void Finish();

private:
    // A value is `lasting` when it lies in its final place, and not in a temporary on its way to a setter.
    void CopyValue(const Type& type, void* to, const void* from, bool lasting);
    void CopyFields(const ClassType& type, void* to, const void* from, bool lasting);
    void CopyTarget(const PointerType& type, void* to, const void* from, bool lasting);
    void CopyReference(const ReferenceType& type, void* to, const void* from, bool lasting);

    std::unordered_map<const Object*, Object*> _copies;
    std::unordered_map<const void*, std::shared_ptr<void>> _shared;
    std::vector<std::pair<const ReferenceType*, void*>> _open;
};

void DeepCopyValue(const Type& type, void* to, const void* from);

template <class T>
void DeepCopyInto(T& to, const T& from) {
    DeepCopyValue(TypeOf<T>(), &to, &from);
}

// For records, lists and smart pointers.
template <class T>
    requires(!std::is_base_of_v<Object, T>)
T DeepCopy(const T& from) {
    T copy{};
    DeepCopyInto(copy, from);
    return copy;
}

std::unique_ptr<Object> DeepCopyObject(const Object& from);

// A new instance of the object's run-time class.
template <std::derived_from<Object> T>
std::unique_ptr<T> DeepCopy(const T& from) {
    return std::unique_ptr<T>(static_cast<T*>(DeepCopyObject(from).release()));
}
