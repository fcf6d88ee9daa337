/*
 * Shared base for extra HUD buttons: it holds the company, the badge, the visibility rule and the
 * tap handlers. Subscriptions made through ShowWhile and OnTap last until RemoveListeners, so they
 * have to be made again after it.
 */
#include "ui/hud/side/AdditionalButtonBase.h"

#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/window/HudVisibility.h"

DESCRIBE(AdditionalButtonBase) {
    type.Base<Component>()
        .Field("panel", &AdditionalButtonBase::_panel)
        .Field("button", &AdditionalButtonBase::_button)
        .Field("badge", &AdditionalButtonBase::_badge)
        .Field("badgeLabel", &AdditionalButtonBase::_badgeLabel);
}

// Keeps a company that is already set and looks up the current one only when there is none.
void AdditionalButtonBase::AddListeners() {
    if (!_currentCompany) _currentCompany = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
}

void AdditionalButtonBase::RemoveListeners() {
    _currentCompany = nullptr;
    _disposables.Clear();
}

void AdditionalButtonBase::SetVisible(bool visible) {
    if (_panel->ActiveSelf() != visible) _panel->SetActive(visible);
}

// The comparison selects the bool overload, so 0 or less hides the badge.
void AdditionalButtonBase::SetBadge(int value) {
    SetBadge(value > 0);
    if (_badgeLabel) _badgeLabel->SetText(std::to_string(value));
}

void AdditionalButtonBase::SetBadge(bool visible) {
    if (_badge) _badge->SetActive(visible);
}

// The rule is tested now and at each ShowHudPartGameEvent, not continuously.
void AdditionalButtonBase::ShowWhile(std::function<bool()> rule) {
    SetVisible(rule());
    _disposables += EventsManager::AddListener<ShowHudPartGameEvent>([this, rule] { SetVisible(rule()); });
}

void AdditionalButtonBase::OnTap(std::function<void()> handler) {
    _disposables += _button->OnClick().Subscribe(std::move(handler));
}
