/*
 * Draws the store page and passes its clicks on as events. SetItems decides which views and
 * sections are visible, and GoToSection relies on that result when it looks for a scroll target.
 * The collection component on the same node follows the window's show and hide actions to register
 * and unregister the elements inside it.
 */
#include "windows/store/StoreWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/events/EventsManager.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "store/items/AStoreItem.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/registered/IRegisteredElement.h"
#include "windows/store/views/LurvanCustomStoreItemView.h"

namespace {

constexpr float ScrollSeconds = 0.35f;

// A null or unavailable item hides the view and leaves its content alone. For a visible view the
// condition reads as (redraw or item changed): the same item without redraw gets only Tick, while
// a new item gets SetInappData even without redraw.
void Present(InAppViewElementBase& view, const IStoreWindow::Item& item, bool redraw) {
    view.Node().SetActive(item && item->AvailableInStore());
    if (!view.Node().ActiveSelf()) return;
    redraw || item != view.ShownItem() ? view.SetInappData(item) : view.Tick();
}

}  // namespace

DESCRIBE(StoreWindow) {
    type.Base<UIWindow>()
        .Field("closeButton", &StoreWindow::closeButton)
        .Field("inAppViews", &StoreWindow::inAppViews)
        .Field("scroll", &StoreWindow::_scroll)
        .Field("sections", &StoreWindow::_sections)
        .Field("dealViews", &StoreWindow::_dealViews)
        .Field("dealsTimer", &StoreWindow::_dealsTimer)
        .Field("refreshDealsButton", &StoreWindow::_refreshDealsButton)
        .Field("restoreButton", &StoreWindow::_restoreButton);
}

DESCRIBE(StoreWindowRegisteredElementsCollection) { type.Base<Component>(); }

void StoreWindow::AddListeners() {
    CloseOnClick(closeButton);
    OnClick(_refreshDealsButton, [this] { RefreshDealsClick(); });
    OnClick(_restoreButton, [this] { RestoreClick(); });
    // Searches the children instead of using inAppViews, because that list leaves out the daily
    // deals.
    for (const auto& view : GetComponentsInChildren<InAppViewElementBase>(true))
        _disposables += view->PurchaseClick.Subscribe([this](const Item& item) { PurchaseClick(item); });
    _disposables += _scroll->OnValueChanged().Subscribe([] { EventsManager::SendEvent(StoreScrolledGameEvent{}); });
}

void StoreWindow::SetItems(const StoreItemSettings& store, const std::vector<Item>& deals, bool redraw) {
    for (const auto& view : inAppViews) Present(*view, view->FindItem(store), redraw);
    // Views beyond the end of deals get null and hide: with 3 views and 2 deals the third
    // disappears. Deals beyond the last view are not shown.
    for (std::size_t i = 0; i < _dealViews.size(); ++i)
        Present(*_dealViews[i], i < deals.size() ? deals[i] : nullptr, redraw);

    // Must come after both loops above, since it reads the active flags they have just set.
    for (const auto& [type, section] : _sections) {
        section->Node().SetActive(std::ranges::any_of(section->GetComponentsInChildren<InAppViewElementBase>(true),
                                                      [](const auto& view) { return view->Node().ActiveSelf(); }));
    }
}

void StoreWindow::SetDealsState(TimeSpan timeToNextRoll, bool canRefresh) {
    _dealsTimer->SetText({{"TIME", TimeSpanExtensions::FormatTimeSpanForDisplay(timeToNextRoll)}});
    _refreshDealsButton->Node().SetActive(canRefresh);
}

// Current means "stay here" and returns at once. A section that is missing from the map or hidden
// falls back to position 1.
void StoreWindow::GoToSection(StoreSectionType section, bool animate) {
    if (section == StoreSectionType::Current) return;
    const auto target = _sections.find(section);
    const bool listed = target != _sections.end() && target->second->Node().ActiveSelf();
    const float position = listed ? _scroll->NormalizedPositionOf(*target->second).y : 1;

    // A running tween or leftover movement would go on pulling the page away from the new
    // position, so both end before it is set.
    Tweens::Kill(*_scroll);
    _scroll->StopMovement();
    if (!animate) return _scroll->SetVerticalNormalizedPosition(position);
    ObjectTweens::ScrollVertically(*_scroll, position, ScrollSeconds);
}

void StoreWindowRegisteredElementsCollection::OnEnable() {
    const Ref<StoreWindow> window = GetComponent<StoreWindow>();
    _disposables += window->ShowStartedAction.Subscribe([this, window] { RegisterElements(*window); });
    _disposables += window->HideFinishedAction.Subscribe([this] {
        for (const auto& element : GetComponentsInChildren<IRegisteredElement>(true)) element->Unregister();
    });
}

// Details are set before anything registers. Elements of the two item types take the name of their
// view's item, and the others in that view have their detail emptied. The last loop registers all
// elements under this node, including those outside inAppViews.
void StoreWindowRegisteredElementsCollection::RegisterElements(const StoreWindow& window) const {
    for (const auto& view : window.inAppViews) {
        for (const auto& element : view->GetComponentsInChildren<IRegisteredElement>(true)) {
            const RegisteredElementType type = element->ElementId().ElementType;
            const bool named =
                type == RegisteredElementType::StoreWindowItem || type == RegisteredElementType::StoreWindowItemInfo;
            element->SetElementIdDetail(named ? view->ConnectedItem() : std::string());
        }
    }
    for (const auto& element : GetComponentsInChildren<IRegisteredElement>(true)) element->Register();
}
