/*
 * Turns a view's lifecycle calls into mediation events for the binder. React filters them and
 * TriggerBinder passes on what is left; the manual TriggerBind calls skip React, so an owner can
 * bind the view itself.
 */
#include "ui/binding/View.h"

#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "ui/binding/BindingSettings.h"
#include "ui/binding/MediationBinder.h"

DESCRIBE(View) { type.Base<Component>().Field("registerWithContext", &View::_registerWithContext); }

void View::TriggerBindAdd() {
    if (!_registeredWithContext) TriggerBinder(BubbleType::Add);
}

void View::TriggerBindEnable() { TriggerBinder(BubbleType::Enable); }
Ref<MediatorBase> View::GetMediator() const { return GetComponent<MediatorBase>(); }

void View::Awake() { React(BubbleType::Add); }
// Catches a view whose automatic registration was switched on after Awake; for one already
// registered, the flag stops this second Add.
void View::Start() { React(BubbleType::Add); }
void View::OnEnable() { React(BubbleType::Enable); }
void View::OnDisable() { React(BubbleType::Disable); }
void View::OnDestroy() { React(BubbleType::Remove); }

void View::React(BubbleType type) {
    if (ManualContextHandling()) return;
    if (type == BubbleType::Add ? _registerWithContext && !_registeredWithContext : _registeredWithContext)
        TriggerBinder(type);
}

void View::TriggerBinder(BubbleType type) {
    // Indexed by BubbleType, so the order must follow that enum: Enable is 2 and picks ENABLED.
    constexpr MediationEvent events[] = {MediationEvent::AWAKE, MediationEvent::DESTROYED, MediationEvent::ENABLED,
                                         MediationEvent::DISABLED};
    if (const Ref<BindingSettings> settings = GameSettings::GetSetting<BindingSettings>()) {
        settings->MediatorBinder().Trigger(events[static_cast<int>(type)], *this);
    }
    // Set even when the view has no binding, so its lifecycle doesn't send Add again.
    if (type == BubbleType::Add) _registeredWithContext = true;
}
