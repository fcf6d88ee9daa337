/*
 * Fills the overview's rows, totals and list height from data that is handed in complete each
 * time. Each row shows a manager and an income, and passes a click on the manager's details up to
 * the window, which raises ManagerDetailsClick. Rows for lines come from a bound list and go back
 * to its pool once the window is hidden, while the crane and the train have fixed rows.
 */
#include "windows/production/overview/OverviewWindow.h"

#include <algorithm>

#include "economy/elements/IManageable.h"
#include "economy/managers/Manager.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "windows/managers/slots/ManagerViewElement.h"

DESCRIBE(OverviewWindowElement) {
    type.Base<Component>()
        .Field("incomeLabel", &OverviewWindowElement::_incomeLabel)
        .Field("managerViewElement", &OverviewWindowElement::_managerViewElement);
}

DESCRIBE(OverviewWindow) {
    type.Base<UIWindow>()
        .Field("closeButton", &OverviewWindow::_closeButton)
        .Field("craneEfficiency", &OverviewWindow::_craneEfficiency)
        .Field("trainEfficiency", &OverviewWindow::_trainEfficiency)
        .Field("linesTotalEfficiency", &OverviewWindow::_linesTotalEfficiency)
        .Field("craneOverview", &OverviewWindow::_craneOverview)
        .Field("trainOverview", &OverviewWindow::_trainOverview)
        .Field("lineOverviewPrefab", &OverviewWindow::_lineOverviewPrefab)
        .Field("lineOverviewParent", &OverviewWindow::_lineOverviewParent)
        .Field("list", &OverviewWindow::_list)
        .Field("listMaxHeight", &OverviewWindow::_listMaxHeight);
}

// A row without a manageable element, or whose manager is not automated, hands a null manager to
// the view element. Only rows of lines ask for the Stats description.
void OverviewWindowElement::PopulateData(const OverviewWindowElementData& data, bool isLine,
                                         std::function<void(Manager&)> detailsClickCallback) {
    using enum ManagerViewElement::DescriptionState;
    Manager* manager = data.Manageable ? data.Manageable->GetActiveManager() : nullptr;
    // An element keeps a manager even before one is hired.
    if (manager && !manager->IsAutomated) manager = nullptr;
    _managerViewElement->SetManager(manager, isLine ? Stats : None, data.AssemblyName, std::move(detailsClickCallback));
    _incomeLabel->SetText(data.Income.ToString() + "/s");
}

void OverviewWindow::SetData(const Row& trainData, const Row& craneData, const std::vector<Row>& linesData) {
    const auto onDetails = [this](Manager& manager) { ManagerDetailsClick(&manager); };
    // The row callback captures onDetails by value, because the local goes out of scope when
    // SetData returns.
    _linesOverviews.SetModeElements(
        linesData, _lineOverviewPrefab, _lineOverviewParent,
        [=](const Row& data, OverviewWindowElement& row) { row.PopulateData(data, true, onDetails); });
    _craneOverview->PopulateData(craneData, false, onDetails);
    _trainOverview->PopulateData(trainData, false, onDetails);
    // Must come after the rows are set, since the height is taken from their preferred height.
    FitListToRows();

    BigValue linesTotal;
    for (const Row& line : linesData) linesTotal = linesTotal + line.Income;
    _linesTotalEfficiency->SetText(linesTotal.ToString() + "/s");
    _craneEfficiency->SetText(craneData.Income.ToString() + "/s");
    _trainEfficiency->SetText(trainData.Income.ToString() + "/s");
}

// Does nothing when the list, the rows' parent or its RectTransform is absent, so a layout without
// them keeps its height.
void OverviewWindow::FitListToRows() {
    if (!_list || !_lineOverviewParent) return;
    const Ref<RectTransform> rows = _lineOverviewParent->GetComponent<RectTransform>();
    if (!rows) return;
    // With the default limit of 700, rows that need 300 give a list of 300, and rows that need 900
    // give 700.
    const float height = std::min(rows->PreferredHeight(), _listMaxHeight);
    if (height != _list->Height()) _list->SetHeight(height);
}

void OverviewWindow::OnHideAnimationEndHandler() {
    // The rows are returned only now, so they stay visible while the window animates out.
    _linesOverviews.ReturnAllUnitsToPool();
    UIWindow::OnHideAnimationEndHandler();
}
