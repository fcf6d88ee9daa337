#include "ui/binding/BindingSettings.h"
#include "ui/binding/MediationBinder.h"
#include "windows/dialogs/GeneralInfoWindow.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/dialogs/HudOverlayMediator.h"
#include "windows/dialogs/HudOverlayView.h"
#include "windows/dialogs/YesNoPopup.h"
#include "windows/dialogs/YesNoPopupMediator.h"
#include "windows/startup/LoadingSplashMediator.h"
#include "windows/startup/UpdateWindowMediator.h"

void BindingSettings::BindCommonViews(MediationBinder& binder) {
    binder.BindView<GeneralInfoWindow>().ToAbstraction<IGeneralInfoWindow>().ToMediator<GeneralInfoWindowMediator>();
    binder.BindView<HudOverlayView>().ToMediator<HudOverlayMediator>();
    binder.BindView<LoadingSplash>().ToMediator<LoadingSplashMediator>();
    binder.BindView<UpdateWindow>().ToMediator<UpdateWindowMediator>();
    binder.BindView<YesNoPopup>().ToMediator<YesNoPopupMediator>();
}
