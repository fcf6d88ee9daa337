#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/data/containers/DataContainer.h"

namespace Helvanta::Data::DataContainerUtility {

// An empty container of the kind that the formatter type asks for; null for an unknown or unsuitable one.
std::shared_ptr<DataContainer> CreateDataContainer(const std::string& formatterTypeName);
// A container for a configured key over a provider that the caller brings, not yet initialised. For reading the other
// side of a conflict.
std::shared_ptr<DataContainer> CreateAndSetupDataContainer(const std::string& dataContainerKey,
                                                           std::shared_ptr<IDataProvider> provider);
// One after another, each waiting for the one before; the first failure ends the walk. Null entries are skipped.
void InitializeContainersSequentially(std::vector<std::shared_ptr<DataContainer>> containers, bool readOnly,
                                      ResultCallback callback);
// The sides that are not initialised yet, alternative before current.
std::vector<std::shared_ptr<DataContainer>> SelectUninitializedDataContainers(
    const ConflictingContainersByProfile& containers);

}  // namespace Helvanta::Data::DataContainerUtility
