#pragma once

#include "windows/chest/ObjectivePanel.h"

// The objective above a chest, with the face of whoever it was about.
class LurvanObjectivePanel : public ObjectivePanel {
    REFLECTED(LurvanObjectivePanel);

    void SetData(const std::optional<ObjectivePanelData>& data) override;

private:
    Ref<SceneObject> _managerContainer;
    Ref<Image> _managerAvatar, _managerTable, _managerArrow;
};
