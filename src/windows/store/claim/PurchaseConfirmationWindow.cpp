/*
 * Asks the player to confirm a purchase and delivers the answer as a task. Ask and the mediator
 * share one data object: Ask fills it and returns the task of its Answer, and the mediator later
 * settles that Answer with true on confirm or false when the data is cleared.
 */
#include "windows/store/claim/PurchaseConfirmationWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/purchases/IInApp.h"
#include "store/purchases/Subscription.h"
#include "ui/localization/Localize.h"
#include "ui/window/WindowCommands.h"

DESCRIBE(PurchaseConfirmationWindow) {
    type.Base<UIWindow>()
        .Field("confirmButton", &PurchaseConfirmationWindow::_confirmButton)
        .Field("cancelButton", &PurchaseConfirmationWindow::_cancelButton)
        .Field("picture", &PurchaseConfirmationWindow::_picture)
        .Field("productName", &PurchaseConfirmationWindow::_productName)
        .Field("price", &PurchaseConfirmationWindow::_price)
        .Field("terms", &PurchaseConfirmationWindow::_terms);
}

// Returns while the window is still to be answered; the caller awaits the result. The product is
// read only during this call, and the window works from the copied texts and picture.
Task<bool> PurchaseConfirmationWindow::Ask(const IInApp& product) {
    const auto data = std::make_shared<PurchaseConfirmationData>();
    data->Name = product.Name();
    data->Price = product.FormattedPrice();
    data->Picture = product.StorePortrait();
    // A pass's price alone would hide what the player agrees to: free days first, and a renewal each period.
    if (const auto* pass = dynamic_cast<const Store::Subscription*>(&product)) {
        // For a trial of 7 days DAYS becomes "7". The figures go to both texts, whichever is
        // chosen below.
        const TextReplacements figures{{"PRICE", pass->FormattedPrice()},
                                       {"PERIOD", pass->PeriodName()},
                                       {"DAYS", std::to_string(pass->TrialPeriod().Days())}};
        data->Terms =
            Localize::Text(pass->FreeTrialAvailable() ? "purchase_pass_trial" : "purchase_pass_renews", figures);
    }
    OpenWindowCommand<PurchaseConfirmationWindow, PurchaseConfirmationData>(data, {.forceShow = true}).Execute();
    return data->Answer.GetTask();
}

void PurchaseConfirmationWindow::SetProduct(const std::string& name, const std::string& price, const Sprite& picture,
                                            const std::string& terms) {
    // Terms are filled in only for a subscription, so for any other product the label is hidden.
    _terms->Node().SetActive(!terms.empty());
    _terms->SetText(terms);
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
        // The answer must be set before closing, because clearing the data offers false, which may
        // count only if nothing was answered yet.
        _data->Answer.TrySetResult(true);
        CloseWindow();
    });
}

void PurchaseConfirmationMediator::SetMediatorData() {
    _typedView->SetProduct(_data->Name, _data->Price, _data->Picture, _data->Terms);
}

// Covers every way out other than confirming, so a caller awaiting Ask is not left hanging. After
// a confirm the attempt changes nothing.
void PurchaseConfirmationMediator::ClearMediatorData() {
    if (_data) _data->Answer.TrySetResult(false);
}
