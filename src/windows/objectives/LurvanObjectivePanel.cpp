/*
 * Extends the chest's objective panel with a portrait, which takes the place of the task icon when
 * LurvanAvatar::Show finds one.
 */
#include "windows/objectives/LurvanObjectivePanel.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "windows/objectives/LurvanAvatar.h"

DESCRIBE(LurvanObjectivePanel) {
    type.Base<ObjectivePanel>()
        .Field("managerContainer", &LurvanObjectivePanel::_managerContainer)
        .Field("managerAvatar", &LurvanObjectivePanel::_managerAvatar)
        .Field("managerTable", &LurvanObjectivePanel::_managerTable)
        .Field("managerArrow", &LurvanObjectivePanel::_managerArrow);
}

void LurvanObjectivePanel::SetData(const std::optional<ObjectivePanelData>& data) {
    ObjectivePanel::SetData(data);
    // Without data the manager widgets keep the state they had.
    if (!data) return;
    // Comes after the base call, so that hiding the icon is the last change made to it here.
    if (LurvanAvatar::Show(data->Objective.get(), {_managerContainer, _managerAvatar, _managerTable, _managerArrow}))
        _taskIcon->Node().SetActive(false);
}
