#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection/Type.h"
#include "engine/scene/Component.h"

// A copy of an object with all below it; Refs that point inside follow. It goes last under the parent (or becomes a
// root) with the original's local placement, and wakes if it is active there.
Ref<SceneObject> Clone(const SceneObject& original, const Ref<SceneObject>& parent = {});
// A copy that lies among the prototypes, so that it can be set up before SetParent wakes it.
Ref<SceneObject> CloneAsleep(const SceneObject& original);
// The component of `copy` that stands for one of the original's.
Component& Counterpart(const Component& original, const SceneObject& copy);

// Clones an object, or the object of a component, and gives the copy of what it was given.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<SceneObject>& parent = {}) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return Clone(*original, parent);
    } else {
        const auto& component = dynamic_cast<const Component&>(*original);
        const Ref<SceneObject> copy = CloneAsleep(component.Node());
        const Ref<T> counterpart = dynamic_cast<T*>(&Counterpart(component, *copy));
        copy->SetParent(parent);
        return counterpart;
    }
}

// The top node of the template at path + ".xml", built on first use. Throws DataError naming file, line and field.
SceneObject& LoadPrototype(const std::string& path);
[[noreturn]] void ThrowTemplateLacks(const std::string& path, const std::type_info& component);

// The prototypes that something is copied from, held for as long as it needs them: a club's looks, say. A prototype
// that a holder has taken goes, with its file's parsed elements, once no holder keeps it, and is built anew at its next
// use, where Template fields find the new one. A prototype that no holder ever took stays while the game runs.
class PrototypeHolds {
public:
    PrototypeHolds() = default;
    PrototypeHolds(const PrototypeHolds&) = delete;
    PrototypeHolds& operator=(const PrototypeHolds&) = delete;
    ~PrototypeHolds() { Clear(); }

    // While it lives, whatever is copied from a prototype, or handed out of a pool of one (NotePrototypeUse), holds
    // that prototype here. Scopes nest: the latest records.
    class Scope {
    public:
        explicit Scope(PrototypeHolds* holds);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        PrototypeHolds* _previous;
    };
    [[nodiscard]] Scope Record() { return Scope(this); }

    // Holds the prototype that the object is, or is part of; nothing for any other object.
    void Hold(const SceneObject& object);
    // Lets go of all it holds.
    void Clear();
    std::size_t Count() const { return _held.size(); }

private:
    // Life ids of prototype roots.
    std::vector<std::uint64_t> _held;
};

// Tells the holds that record now that something is being made of that object, if it is part of a prototype.
void NotePrototypeUse(const SceneObject& original);

// A field that names an XML template (docs/templates.md) whose top node has a T; T may be SceneObject itself.
// The prototype can be read through it without making an instance.
template <class T = SceneObject>
class Template {
public:
    Template() = default;
    explicit Template(std::string path) : _path(std::move(path)) {}
    template <class U>
    explicit Template(const Template<U>& other) : _path(other.Path()) {}

    explicit operator bool() const { return !_path.empty(); }
    const std::string& Path() const { return _path; }

    // The prototype; empty when no path is set.
    const Ref<T>& Get() const {
        if (_prototype || _path.empty()) return _prototype;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return _prototype = &LoadPrototype(_path);
        } else {
            _prototype = LoadPrototype(_path).template GetComponent<T>();
            if (!_prototype) ThrowTemplateLacks(_path, typeid(T));
            return _prototype;
        }
    }
    T& operator*() const { return *Get(); }
    T* operator->() const { return &*Get(); }
    Ref<T> Instantiate(const Ref<SceneObject>& parent = {}) const { return ::Instantiate(Get(), parent); }

    bool operator==(const Template& other) const { return _path == other._path; }
    bool operator<(const Template& other) const { return _path < other._path; }

    Scalar ToScalar() const { return _path; }
    static Template FromScalar(const Scalar& path) { return Template(ScalarToText(path)); }

private:
    std::string _path;
    mutable Ref<T> _prototype;
};
