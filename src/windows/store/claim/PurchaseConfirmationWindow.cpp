#include "windows/store/claim/PurchaseConfirmationWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/purchases/IInApp.h"
#include "ui/window/WindowCommands.h"

DESCRIBE(PurchaseConfirmationWindow) {
    type.Base<UIWindow>()
        .Field("confirmButton", &PurchaseConfirmationWindow::_confirmButton)
        .Field("cancelButton", &PurchaseConfirmationWindow::_cancelButton)
        .Field("picture", &PurchaseConfirmationWindow::_picture)
        .Field("productName", &PurchaseConfirmationWindow::_productName)
        .Field("price", &PurchaseConfirmationWindow::_price);
}

Task<bool> PurchaseConfirmationWindow::Ask(const IInApp& product) {
    const auto data = std::make_shared<PurchaseConfirmationData>();
    data->Name = product.Name();
    data->Price = product.FormattedPrice();
    data->Picture = product.StorePortrait();
    OpenWindowCommand<PurchaseConfirmationWindow, PurchaseConfirmationData>(data, {.forceShow = true}).Execute();
    return data->Answer.GetTask();
}

void PurchaseConfirmationWindow::SetProduct(const std::string& name, const std::string& price, const Sprite& picture) {
    _productName->SetText(name);
    _price->SetText(price);
    _picture->SetSprite(picture);
}

void PurchaseConfirmationWindow::AddListeners() {
    CloseOnClick(_cancelButton);
    OnClick(_confirmButton, [this] { ConfirmClick(); });
}

void PurchaseConfirmationMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ConfirmClick.Subscribe([this] {
        _data->Answer.TrySetResult(true);
        CloseWindow();
    });
}

void PurchaseConfirmationMediator::SetMediatorData() {
    _typedView->SetProduct(_data->Name, _data->Price, _data->Picture);
}

void PurchaseConfirmationMediator::ClearMediatorData() {
    if (_data) _data->Answer.TrySetResult(false);
}
