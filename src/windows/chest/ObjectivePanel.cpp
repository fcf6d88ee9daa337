/*
 * Fills the panel from optional data and hides each part that has nothing to show; without data it
 * only deactivates the node and leaves the old content in place.
 */
#include "windows/chest/ObjectivePanel.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "rewards/objectives/Objective.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(ObjectivePanel) {
    type.Base<Component>()
        .Field("_taskDescription", &ObjectivePanel::_taskDescription)
        .Field("_taskIcon", &ObjectivePanel::_taskIcon)
        .Field("_taskAdditiveIcon", &ObjectivePanel::_taskAdditiveIcon);
}

void ObjectivePanel::SetData(const std::optional<ObjectivePanelData>& data) {
    Node().SetActive(data.has_value());
    if (!data) return;
    _taskDescription->Node().SetActive(!data->Description.empty());
    _taskDescription->SetRawText(Localize::TextOrItself(data->Description));

    // A missing objective and an objective without an icon both end in a default MissionIcon, so
    // the code below needs no case for either.
    const MissionIcon icon =
        data->Objective ? data->Objective->GetMissionIcon().value_or(MissionIcon()) : MissionIcon();
    // The sprite is set even when it is empty, so a hidden image does not hold on to the picture
    // of an earlier objective.
    const auto show = [](Image& image, const Sprite& sprite) {
        image.Node().SetActive(static_cast<bool>(sprite));
        image.SetSprite(sprite);
    };
    show(*_taskIcon, icon.Main);
    show(*_taskAdditiveIcon, icon.Additive);
}
