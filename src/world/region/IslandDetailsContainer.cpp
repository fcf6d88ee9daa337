/*
 * Runs an action over a group of detail props, chiefly to switch them on or off. The list fills
 * itself from the children when it is first needed and empty.
 */
#include "world/region/IslandDetailsContainer.h"

#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"

DESCRIBE(IslandDetailViewElement) { type.Base<Component>(); }

DESCRIBE(IslandDetailsContainer) {
    type.Base<Component>().Field("_detailElements", &IslandDetailsContainer::_detailElements);
}

void IslandDetailsContainer::SetDetailsActive(bool active) {
    Foreach([=](SceneObject& detail) { detail.SetActive(active); });
}

void IslandDetailsContainer::Foreach(const std::function<void(SceneObject&)>& action) {
    // Once filled, the list is kept, so elements added later are not picked up; while none are
    // found, each call searches again.
    if (_detailElements.empty()) _detailElements = GetComponentsInChildren<IslandDetailViewElement>(true);
    for (const Ref<IslandDetailViewElement>& element : _detailElements) {
        if (element) {
            action(element->Node());
        } else {
            BridgeLog::LogError(Node().Path());
        }
    }
}
