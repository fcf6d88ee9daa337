#include "backend/game/CloudContainerValues.h"

#include "sdk/data/containers/DataContainer.h"

namespace {

using Helvanta::Data::IReadonlyDataContainer;

// The container names no type for a key, and a value of another type than asked is an error of the read. An absent
// value reads as the type's default, which the save store never copies anyway.
template <class T>
std::optional<T> Read(IReadonlyDataContainer& container, const std::string& key) {
    try {
        // A side of a conflict may well lack a key (a fresh install's, say): that is no news for the log.
        std::optional<T> value = container.TryGetPropertyValue<T>(key);
        if (value == T{}) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<KeyValueStore::Value> CloudContainerValues::GetProperty(const std::string& key) const {
    if (!_container) return std::nullopt;
    if (std::optional<std::string> text = Read<std::string>(*_container, key)) return KeyValueStore::Value(*text);
    if (std::optional<int> number = Read<int>(*_container, key)) return KeyValueStore::Value(*number);
    if (std::optional<float> number = Read<float>(*_container, key)) return KeyValueStore::Value(*number);
    return std::nullopt;
}

std::string CloudContainerValues::GetText(const std::string& key) const {
    if (!_container) return {};
    try {
        return _container->TryGetPropertyValue<std::string>(key).value_or(std::string());
    } catch (const std::exception&) {
        return {};
    }
}
