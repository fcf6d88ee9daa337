/*
 * Shows the company's managers in three sections, each a grid of pooled cards made from its own
 * prefab. The window does no grouping or sorting: it reports the click on the sort button and is
 * handed finished lists. While its listeners are attached the main camera is off, and removing
 * them turns it on again and gives the cards back to the pool.
 */
#include "windows/managers/list/ManagersWindow.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/managers/list/ScrollRectPoolableContent.h"
#include "windows/managers/slots/ManagerWindowElement.h"
#include "world/input/CameraSystem.h"

namespace {

void ShowClub(bool show) {
    // Find is used with a check, so without a camera system nothing happens.
    if (const Ref<CameraSystem> camera = Systems::Find<CameraSystem>()) camera->MainCam().GetCamera()->SetEnabled(show);
}

}  // namespace

DESCRIBE(ManagersWindow::Section) {
    type.Field("prefabName", &Section::prefabName)
        .Field("content", &Section::content)
        .Field("parent", &Section::parent);
}

Ref<SceneObject> ManagersWindow::Section::CardTemplate() const {
    return UIWindowContainer::Current().GetPrefab(prefabName).Get();
}

// Also correct for an empty list: the heading is hidden, and filling with zero cards still clears
// the earlier ones.
void ManagersWindow::Section::Show(const ManagerList& managers) const {
    parent->SetActive(!managers.empty());
    // The list is captured by copy, because the grid adds its later cards over the following
    // frames, when the caller may already have regrouped its own list.
    content->SetContent(CardTemplate(), static_cast<int>(managers.size()), [managers](int index, SceneObject& card) {
        card.SetName(managers[index]->ManagerConfig->ExportID);
        // The prefab must carry a ManagerWindowElement or a class derived from it.
        card.GetComponent<ManagerWindowElement>()->SetManager(managers[index]);
    });
}

DESCRIBE(ManagersWindow) {
    type.Base<UIWindow>()
        .Field("closeButton", &ManagersWindow::_closeButton)
        .Field("sortButton", &ManagersWindow::_sortButton)
        .Field("sortButtonLabel", &ManagersWindow::_sortButtonLabel)
        .Field("hiredLabel", &ManagersWindow::_hiredLabel)
        .Field("available", &ManagersWindow::_available)
        .Field("unlocked", &ManagersWindow::_unlocked)
        .Field("locked", &ManagersWindow::_locked)
        .Field("poolSize", &ManagersWindow::_poolSize);
}

void ManagersWindow::SetHiredCount(std::size_t hired, std::size_t all) {
    _hiredLabel->SetText({{"CURR", std::to_string(hired)}, {"MAX", std::to_string(all)}});
}

void ManagersWindow::SetSortingMode(ManagerSortMode mode) {
    // The mode's name becomes part of a text key: Rarity gives "sort_mode_rarity", whose
    // translation then fills the "sort" slot of "sort_by".
    _sortButtonLabel->SetText("sort_by", {{"sort", Localize::Text("sort_mode_" + Strings::ToLower(Enum::Name(mode)))}});
}

std::vector<std::pair<Ref<SceneObject>, int>> ManagersWindow::GetPoolingAssets() const {
    return {{_available.CardTemplate(), _poolSize},
            {_locked.CardTemplate(), _poolSize},
            {_unlocked.CardTemplate(), _poolSize}};
}

void ManagersWindow::AddListeners() {
    OnClick(_sortButton, [this] { ManagerSortModeClick(); });
    CloseOnClick(_closeButton);
    ShowClub(false);
}

void ManagersWindow::RemoveListeners() {
    // Clearing also stops a fill still under way, which would otherwise go on adding cards.
    for (const Section* section : {&_locked, &_unlocked, &_available}) section->content->ClearCurrentContent();
    ShowClub(true);
}
