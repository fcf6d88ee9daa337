#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

// Marks a prop that the lowest quality does without.
class IslandDetailViewElement : public Component {
    REFLECTED(IslandDetailViewElement);
};

// A group of such props: those it lists, or else all below it.
class IslandDetailsContainer : public Component {
    REFLECTED(IslandDetailsContainer);

    void SetDetailsActive(bool active);
    // One that has been destroyed is reported and skipped.
    void Foreach(const std::function<void(SceneObject&)>& action);

private:
    std::vector<Ref<IslandDetailViewElement>> _detailElements;
};
