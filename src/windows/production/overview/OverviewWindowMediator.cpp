/*
 * Builds the overview's rows from the current site and redraws them whenever a followed income
 * changes. Subscriptions to the view and to the incomes are collected in _disposables. A click on
 * a manager's details opens the details window for that manager's main bonus.
 */
#include "windows/production/overview/OverviewWindowMediator.h"

#include "economy/line/AssemblyLine.h"
#include "economy/managers/Manager.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "ui/localization/Localize.h"
#include "windows/managers/details/ManagerDetailsMediator.h"
#include "windows/production/overview/OverviewWindow.h"

namespace {

// The income is passed in because lines and transports get theirs from different sources. The
// element's address becomes the row's identity, by which rows are compared.
OverviewWindowElementData RowOf(AssemblyElement& element, const char* key, BigValue income) {
    const TextReplacements replacements{{"LVL", std::to_string(element.Level().Value())},
                                        {"NAME", element.ManageableID().GetLocalizedDesc()}};
    return {Localize::Text(key, replacements), &element, income};
}

}  // namespace

void OverviewWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ManagerDetailsClick.Subscribe([](const Ref<Manager>& manager) {
        OpenManagerDetailsWindowCommand::Execute(ManagerViewData::Of({manager->ID, manager->MainBonusType}));
    });
}

void OverviewWindowMediator::SetMediatorData() {
    const AssemblySite& site = *_data->Site;
    const auto follow = [this](const ReactiveBigValue& income) {
        // The first value of each income is skipped, as the single ShowRows at the end draws them
        // all; otherwise opening could redraw once for each income.
        _disposables += income.Skip(1).Subscribe([this] { ShowRows(); });
    };
    follow(site.GetAssemblyTrain().TotalTransport);
    follow(site.GetAssemblyCrane().TotalTransport);
    for (const AssemblyLine* line : site.GetUnlockedLines()) follow(line->RealIncomePerSecond);
    ShowRows();
}

// Reads every row anew, the unlocked lines included, and does not use the value that triggered it.
void OverviewWindowMediator::ShowRows() {
    const AssemblySite& site = *_data->Site;
    std::vector<OverviewWindowElementData> lines;
    for (AssemblyLine* line : site.GetUnlockedLines())
        lines.push_back(RowOf(*line, "assembly_line_level", line->GetTotalIncomePerSecond()));
    _typedView->SetData(
        RowOf(site.GetAssemblyTrain(), "assembly_train_level", site.GetAssemblyTrain().TotalTransport.Value()),
        RowOf(site.GetAssemblyCrane(), "assembly_crane_level", site.GetAssemblyCrane().TotalTransport.Value()), lines);
}
