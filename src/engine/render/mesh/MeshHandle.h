#pragma once

#include <memory>
#include <string>

#include "engine/core/reflection/Type.h"

class Mesh;

// A field that holds a mesh: a model file, loaded at first use, or one that was built in place. Copies share it.
class MeshHandle {
public:
    MeshHandle() = default;
    explicit MeshHandle(std::string path) : _path(std::move(path)) {}
    MeshHandle(std::shared_ptr<const Mesh> mesh) : _mesh(std::move(mesh)) {}

    explicit operator bool() const { return _mesh || !_path.empty(); }
    // Empty for a mesh that has no file.
    const std::string& Path() const { return _path; }

    // Null when none is set. Throws DataError for a bad file.
    const std::shared_ptr<const Mesh>& Shared() const;
    const Mesh* Get() const { return Shared().get(); }
    // Null until it is first used.
    const std::shared_ptr<const Mesh>& Loaded() const { return _mesh; }
    const Mesh& operator*() const { return *operator->(); }
    const Mesh* operator->() const;

    Scalar ToScalar() const { return _path; }
    static MeshHandle FromScalar(const Scalar& path) { return MeshHandle(ScalarToText(path)); }

private:
    std::string _path;
    mutable std::shared_ptr<const Mesh> _mesh;
};
