#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "rewards/ClaimRewardVisualsData.h"

class Image;
class LocalizedLabel;

// Above a chest, the objective that earned it. Hidden without data.
class ObjectivePanel : public Component {
    REFLECTED(ObjectivePanel);

    virtual void SetData(const std::optional<ObjectivePanelData>& data);

protected:
    Ref<LocalizedLabel> _taskDescription;
    Ref<Image> _taskIcon;
    Ref<Image> _taskAdditiveIcon;
};
