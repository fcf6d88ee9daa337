#pragma once

#include <map>

#include "engine/core/DateTime.h"
#include "store/StoreEvents.h"
#include "ui/window/UIWindow.h"

class AStoreItem;
class CustomItemViewElement;
class InAppViewElementBase;
class IRegisteredElement;
class LocalizedLabel;
class ScrollView;
class StoreItemSettings;

class IStoreWindow {
public:
    using Item = std::shared_ptr<AStoreItem>;

    virtual ~IStoreWindow() = default;

    // Without `redraw`, a view whose item has not changed only follows the clock.
    virtual void SetItems(const StoreItemSettings& store, const std::vector<Item>& deals, bool redraw) = 0;
    virtual void SetDealsState(TimeSpan timeToNextRoll, bool canRefresh) = 0;
    virtual void GoToSection(StoreSectionType section, bool animate) = 0;

    Event<Item> PurchaseClick;
    Event<> RefreshDealsClick;
    Event<> RestoreClick;
};

// One long page of sections. Its template has a view for every item by name; a view whose item the company does not
// sell is hidden, and so is a section without any.
class StoreWindow : public UIWindow, public IStoreWindow {
    REFLECTED(StoreWindow);

    void SetItems(const StoreItemSettings& store, const std::vector<Item>& deals, bool redraw) override;
    void SetDealsState(TimeSpan timeToNextRoll, bool canRefresh) override;
    void GoToSection(StoreSectionType section, bool animate) override;

    Ref<Button> closeButton;
    // Without the daily deals.
    std::vector<Ref<InAppViewElementBase>> inAppViews;

private:
    void AddListeners() override;

    Ref<ScrollView> _scroll;
    std::map<StoreSectionType, Ref<RectTransform>> _sections;
    std::vector<Ref<CustomItemViewElement>> _dealViews;
    Ref<LocalizedLabel> _dealsTimer;
    Ref<Button> _refreshDealsButton;
    Ref<Button> _restoreButton;
};

// On the store window: while it shows, its elements are registered, those of an item under that item's name.
class StoreWindowRegisteredElementsCollection : public Component {
    REFLECTED(StoreWindowRegisteredElementsCollection);

private:
    void OnEnable() override;
    void OnDisable() override { _disposables.Clear(); }
    void RegisterElements(const StoreWindow& window) const;

    DisposableGroup _disposables;
};
