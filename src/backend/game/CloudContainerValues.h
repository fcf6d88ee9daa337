#pragma once

#include <memory>

#include "save/ICloudMirror.h"

namespace Helvanta::Data {
class IReadonlyDataContainer;
}

// The stored values of a data container, as the save store reads a cloud copy: one side of a conflict, say.
class CloudContainerValues final : public ICloudValues {
public:
    explicit CloudContainerValues(std::shared_ptr<Helvanta::Data::IReadonlyDataContainer> container)
        : _container(std::move(container)) {}

    // None for an absent value and for a zero or an empty text, which the save store does not copy.
    std::optional<KeyValueStore::Value> GetProperty(const std::string& key) const override;
    // The text under the key; empty when there is none or it holds another kind of value.
    std::string GetText(const std::string& key) const;

private:
    std::shared_ptr<Helvanta::Data::IReadonlyDataContainer> _container;
};
