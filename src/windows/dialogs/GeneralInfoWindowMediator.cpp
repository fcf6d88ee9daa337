/*
 * Connects the message box with its data and gives the UI system a way to open one for an error.
 * The action passed to OpenErrorDialog travels in the data until the button's handler runs it.
 */
#include "windows/dialogs/GeneralInfoWindowMediator.h"

#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"

void GeneralInfoWindowMediator::AddListeners() {
    _disposables += _typedView->TapDownload.Subscribe([this] {
        // The action is copied first, so that after CloseWindow the handler needs neither the
        // mediator nor its data.
        const std::function<void()> action = _data->ButtonAction;
        CloseWindow();
        if (action) action();
    });
}

void GeneralInfoWindowMediator::SetMediatorData() {
    _typedView->SetText(_data->TextKey);
    _typedView->SetType(_data->WindowType);
    // Comes last, because the two calls above have just written the texts that these replace.
    if (!_data->Title.empty() || !_data->ButtonText.empty()) _typedView->SetTexts(_data->Title, _data->ButtonText);
}

void CanvasUISystem::OpenErrorDialog(std::function<void()> buttonAction, std::string message,
                                     GeneralInfoWindowType type, std::optional<OverlayMode> overlayMode) {
    // The template is looked up by the interface, which is also what the mediator is typed on.
    const Template<UIWindow> window = UIWindowContainer::Main().GetWindow<IGeneralInfoWindow>();

    const auto data = std::make_shared<GeneralInfoWindowData>();
    data->TextKey = std::move(message);
    data->ButtonAction = std::move(buttonAction);
    data->WindowType = type;
    // A caller's overlay is for its own show: the next notice of this window dims as its template says.
    OpenDialog({.WindowPrefab = window, .PropertiesVO = data, .Overlay = overlayMode});
}
