#pragma once

#include "windows/production/ElementWindowMediator.h"

class AssemblyLine;
class AssemblySite;
class IAssemblyLineWindow;
class IProductionTypeIconContainer;

struct AssemblyLineWindowData : MediatorData {
    Ref<::AssemblyLine> AssemblyLine;
    ManagerViewDataPtr Manager;
    ReadOnlyReactiveProperty<bool> CanShowManagerUpgrade{true};
    Ref<IProductionTypeIconContainer> ProductionTypeIconContainer;
};

// While the window is open the club can still be tapped and swiped, from stage to stage.
class AssemblyLineWindowMediator : public ElementWindowMediator {
    void OnRegister() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void SetMediatorData() override;
    void SetUpgradeValues(int valid) override;

    void FollowFigures();
    // The income row says what reaches the vault: while the bar or the vault cannot keep up, only the stage's share
    // of what they carry.
    void ShowEarned();
    BigValue EarnedGain(BigValue incomeAfter) const;
    Ref<AssemblySite> Site() const;
    void Boost(bool permanent);
    void ShowBooster();

    Ref<IAssemblyLineWindow> _window;
    Ref<AssemblyLine> _line;
};
