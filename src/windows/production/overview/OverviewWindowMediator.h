#pragma once

#include "ui/binding/Mediator.h"

class AssemblySite;
class IOverviewWindow;

struct OverviewWindowData : MediatorData {
    Ref<AssemblySite> Site;
};

// Lists the stages that are built, and follows the incomes while the window is open.
class OverviewWindowMediator : public Mediator<OverviewWindowData, IOverviewWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
    void ShowRows();
};
