#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"

struct AssemblyElementId;

// Takings shown as one of several ready-made piles, each for a further power of the line's price.
class TableMoney : public Component {
    REFLECTED(TableMoney);

    static constexpr int Stages = 5;

    static int StageFor(BigValue unlockCost, BigValue money);
    // For a line of the company being played.
    void CalculateStage(const AssemblyElementId& id, BigValue money);
    void SetStage(int index);

private:
    // From small to large.
    std::vector<Ref<SceneObject>> _cash;
};
