/*
 * Turns a request to open a line, train, crane or overview window into a data object and an
 * OpenWindowCommand that is executed at once. The helpers at the top gather the managers and
 * translate a Framing into window options, so the open functions differ mainly in the data they
 * fill in. The last function asks the canvas whether an upgrade window is still being shown.
 */
#include "windows/production/ProductionWindows.h"

#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyLineWindowMediator.h"
#include "windows/production/AssemblyTransportWindow.h"
#include "windows/production/AssemblyTransportWindowMediators.h"
#include "windows/production/overview/OverviewWindow.h"
#include "windows/production/overview/OverviewWindowMediator.h"
#include "world/biome/ProductionTypeVisualSettings.h"

namespace ProductionWindows {
namespace {

// A manager slot is identified by the element's ID together with a bonus type, so one element can
// have several slots.
ManagerViewDataPtr ManagerOf(const AssemblyElement& element, ManagerBonusType bonus) {
    return ManagerViewData::Of({element.ManageableID(), bonus});
}

// The main bonus type follows from the assembly type, so callers need not know it.
ManagerViewDataPtr MainManagerOf(const AssemblyElement& element) {
    return ManagerOf(element, ManagerConfigCollection::MainBonusType(element.GetAssemblyType()));
}

// Fills what the train and crane data have in common. TData must have both manager fields, and the
// caller still has to set its own transport element.
template <class TData>
std::shared_ptr<TData> TransportData(const AssemblyElement& element) {
    auto data = std::make_shared<TData>();
    data->CapacityManager = MainManagerOf(element);
    data->LoadingSpeedManager = ManagerOf(element, ManagerBonusType::LoadingSpeed);
    return data;
}

// Shared by the three framed windows, which differ here only in pauseInput: the line window passes
// false, the train and crane windows pass true.
OpenWindowOptions Framed(const Framing& framing, bool pauseInput) {
    return {.forceShow = true,
            .closeRemoveLast = true,
            .pauseInput = pauseInput,
            .toLock = framing.target,
            .offset = framing.offset,
            .screenPos = framing.screenPosition};
}

}  // namespace

void OpenLineWindow(AssemblyLine& line, const Framing& framing) {
    const auto data = std::make_shared<AssemblyLineWindowData>();
    data->AssemblyLine = &line;
    data->Manager = MainManagerOf(line);
    data->CanShowManagerUpgrade = Systems::Get<AssemblySiteSystem>()->CanShowManagerUpgrade;
    data->ProductionTypeIconContainer = GameSettings::GetSetting<ProductionTypeVisualSettings>();
    OpenWindowCommand<IAssemblyLineWindow, AssemblyLineWindowData>(data, Framed(framing, false)).Execute();
}

void OpenTrainWindow(AssemblySite& site, const Framing& framing) {
    const auto data = TransportData<AssemblyTrainWindowData>(site.GetAssemblyTrain());
    data->AssemblyTrain = &site.GetAssemblyTrain();
    OpenWindowCommand<IAssemblyTrainWindow, AssemblyTrainWindowData>(data, Framed(framing, true)).Execute();
}

void OpenCraneWindow(AssemblySite& site, const Framing& framing) {
    const auto data = TransportData<AssemblyCraneWindowData>(site.GetAssemblyCrane());
    data->AssemblyCrane = &site.GetAssemblyCrane();
    OpenWindowCommand<IAssemblyCraneWindow, AssemblyCraneWindowData>(data, Framed(framing, true)).Execute();
}

void OpenOverviewWindow() {
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    const auto data = std::make_shared<OverviewWindowData>();
    data->Site = sites->CurrentAssemblySite();
    // No target, offset or screen position is given, unlike for the other windows, as the overview
    // frames no single element.
    OpenWindowCommand<IOverviewWindow, OverviewWindowData>(data, {.forceShow = true, .closeRemoveLast = true})
        .Execute();
}

bool IsAnySlidingIn() {
    // Find is used with a null check, so the question can be asked when there is no canvas system;
    // the answer is then false.
    const Ref<CanvasUISystem> canvas = Systems::Find<CanvasUISystem>();
    // Asking for the shared base LevelUpgradeView saves a lookup for each window type.
    const Ref<LevelUpgradeView> window = canvas ? canvas->GetWindowInstance<LevelUpgradeView>() : nullptr;
    return window && window->AnimationStatus() == UIAnimStatus::Showing;
}

}  // namespace ProductionWindows
