#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection/Type.h"

// The game's read-only data: content/ and what the build generates, as one tree. Paths are relative, with "/".
class Content {
public:
    Content();
    ~Content();

    static std::optional<std::filesystem::path> Find(std::string_view path);
    static bool Exists(std::string_view path) { return Find(path).has_value(); }
    // The file's bytes; throws DataError if there is none.
    static std::string Read(std::string_view path);
    // The paths of the files in and below a folder that end as given, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view ending = {});

    // The one T made from that path, loaded on first use and kept while the engine runs, or until ReleaseUnused. A
    // class with `static std::shared_ptr<T> LoadAsset(const std::string& path)` loads itself. Any other is a described
    // Object, read from path + ".json", where "$type" may name a derived class. Throws DataError.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        if constexpr (requires { T::LoadAsset(path); }) {
            return std::static_pointer_cast<T>(
                Cached(typeid(T), path,
                       [](const std::string& path) -> std::shared_ptr<const void> { return T::LoadAsset(path); }));
        } else {
            return std::static_pointer_cast<T>(LoadObject(path, T::StaticType()));
        }
    }
    static std::shared_ptr<Object> LoadObject(const std::string& path, const ClassType& declared);
    // Lets go of each T that was loaded and that nobody but this cache holds any more: it is loaded anew at its next
    // use. How many went.
    template <class T>
    static int ReleaseUnused() {
        return ReleaseUnused(typeid(T));
    }

private:
    static int ReleaseUnused(const std::type_info& type);
    static std::shared_ptr<void> Cached(const std::type_info& type, const std::string& path,
                                        std::shared_ptr<const void> (*load)(const std::string&));

    struct Cache;
    std::vector<std::filesystem::path> _roots;
    std::unique_ptr<Cache> _cache;
};

// A field that names a piece of content by its path and loads it on first use. Equal paths give the same instance.
template <class T>
class Asset {
public:
    Asset() = default;
    explicit Asset(std::string path) : _path(std::move(path)) {}

    explicit operator bool() const { return !_path.empty(); }
    const std::string& Path() const { return _path; }

    // Null when no path is set.
    const std::shared_ptr<T>& Shared() const {
        if (!_loaded && !_path.empty()) _loaded = Content::Load<T>(_path);
        return _loaded;
    }
    T* Get() const { return Shared().get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (_path.empty()) throw DataError("Used an asset that is not set");
        return Get();
    }
    bool operator==(const Asset& other) const { return _path == other._path; }

    Scalar ToScalar() const { return _path; }
    static Asset FromScalar(const Scalar& path) { return Asset(ScalarToText(path)); }

private:
    std::string _path;
    mutable std::shared_ptr<T> _loaded;
};
