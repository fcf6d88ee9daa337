#pragma once

#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"

// For a window that needs pools of its own, such as for the cards of a list.
class IPreloadPoolingAssets {
public:
    virtual ~IPreloadPoolingAssets() = default;
    // Templates, and how many instances of each to make.
    virtual std::vector<std::pair<Ref<SceneObject>, int>> GetPoolingAssets() const = 0;
};
