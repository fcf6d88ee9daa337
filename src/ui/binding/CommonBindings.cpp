#include "ui/binding/BindingSettings.h"
#include "ui/binding/MediationBinder.h"
#include "windows/dialogs/GeneralInfoWindow.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/dialogs/HudOverlayMediator.h"
#include "windows/dialogs/HudOverlayView.h"
#include "windows/dialogs/YesNoPopup.h"
#include "windows/dialogs/YesNoPopupMediator.h"

void BindingSettings::BindCommonViews(MediationBinder& binder) {
    binder.BindView<GeneralInfoWindow>().ToAbstraction<IGeneralInfoWindow>().ToMediator<GeneralInfoWindowMediator>();
    binder.BindView<HudOverlayView>().ToMediator<HudOverlayMediator>();
    binder.BindView<YesNoPopup>().ToMediator<YesNoPopupMediator>();
}
