#pragma once

#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyTransportWindow.h"

// The night club's wording of the level and the milestone's reward, over any of the three windows.
template <class TWindow>
class LurvanLevelTexts : public TWindow {
public:
    void SetLevel(int level) override;
    void SetRewardProgress(float progress, float progressAfterUpgrade, int nextReward, int nextRewardLevel) override;
};

class LurvanAssemblyLineWindow : public LurvanLevelTexts<AssemblyLineWindow> {
    REFLECTED(LurvanAssemblyLineWindow);
};

class LurvanAssemblyTrainWindow : public LurvanLevelTexts<AssemblyTrainWindow> {
    REFLECTED(LurvanAssemblyTrainWindow);
};

class LurvanAssemblyCraneWindow : public LurvanLevelTexts<AssemblyCraneWindow> {
    REFLECTED(LurvanAssemblyCraneWindow);
};
