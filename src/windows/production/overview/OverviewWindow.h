#pragma once

#include "framework/values/BigValue.h"
#include "ui/widgets/ModelBindedList.h"
#include "ui/window/UIWindow.h"

class IManageable;
class Manager;
class RectTransform;
class ManagerViewElement;
class Text;

// Two rows are the same when they are of the same element.
struct OverviewWindowElementData {
    bool operator==(const OverviewWindowElementData& other) const { return Manageable == other.Manageable; }

    std::string AssemblyName;
    Ref<IManageable> Manageable;
    BigValue Income;
};

// One row of the overview: a stage, the bar or the vault, with its manager and what it earns or carries.
class OverviewWindowElement : public Component {
    REFLECTED(OverviewWindowElement);

    void PopulateData(const OverviewWindowElementData& data, bool isLine,
                      std::function<void(Manager&)> detailsClickCallback);

private:
    Ref<Text> _incomeLabel;
    Ref<ManagerViewElement> _managerViewElement;
};

class IOverviewWindow {
public:
    using Row = OverviewWindowElementData;

    virtual ~IOverviewWindow() = default;

    virtual void SetData(const Row& trainData, const Row& craneData, const std::vector<Row>& linesData) = 0;

    Event<Ref<Manager>> ManagerDetailsClick;
};

// A club's stages, bar and vault side by side, which shows the one that holds the others back.
class OverviewWindow : public UIWindow, public IOverviewWindow {
    REFLECTED(OverviewWindow);

    void SetData(const Row& trainData, const Row& craneData, const std::vector<Row>& linesData) override;

private:
    void AddListeners() override { CloseOnClick(_closeButton); }
    void OnHideAnimationEndHandler() override;
    // The list is as tall as its rows, and scrolls only beyond its greatest height.
    void FitListToRows();

    Ref<Button> _closeButton;
    Ref<Text> _craneEfficiency, _trainEfficiency, _linesTotalEfficiency;
    Ref<OverviewWindowElement> _craneOverview, _trainOverview;
    Template<OverviewWindowElement> _lineOverviewPrefab;
    Ref<SceneObject> _lineOverviewParent;
    Ref<RectTransform> _list;
    float _listMaxHeight = 700;
    ModelBindedList<Row, OverviewWindowElement> _linesOverviews;
};
