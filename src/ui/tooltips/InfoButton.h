#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "ui/tooltips/TooltipChest.h"

class Button;

// The small button beside a reward that tells what it may hold. The kit's <infobutton> is one.
class InfoButton : public Component {
    REFLECTED(InfoButton);

    void SetRewardData(std::shared_ptr<IRewardDisplayData> rewardData);
    void OpenItemTooltip(IRewardDisplayData& reward);
    void HideTooltip();
    void ClearToolTip() { _tooltip.reset(); }
    void Dispose();

private:
    void OnDisable() override { HideTooltip(); }
    void OnDestroy() override { Dispose(); }
    void WatchForDismissal();

    Ref<Button> _button;
    Template<TooltipObjectChest> _tooltipObjectChest;

    std::unique_ptr<TooltipChest> _tooltip;
    DisposableGroup _disposables;
};
