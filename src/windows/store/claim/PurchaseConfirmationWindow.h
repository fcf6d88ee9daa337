#pragma once

#include "engine/core/async/Task.h"
#include "engine/render/Sprite.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class IInApp;
class Image;
class Text;

// Takes the place of a platform's payment sheet, above the lock view. It says that no real money is involved.
class PurchaseConfirmationWindow : public UIWindow {
    REFLECTED(PurchaseConfirmationWindow);

    // False however else the window comes to close.
    static Task<bool> Ask(const IInApp& product);

    // `terms`: how a pass goes on after this payment (its free days, its price for each length); empty for the rest.
    void SetProduct(const std::string& name, const std::string& price, const Sprite& picture, const std::string& terms);

    Event<> ConfirmClick;

private:
    void AddListeners() override;

    Ref<Button> _confirmButton;
    Ref<Button> _cancelButton;
    Ref<Image> _picture;
    Ref<Text> _productName;
    Ref<Text> _price;
    Ref<Text> _terms;
};

struct PurchaseConfirmationData : MediatorData {
    std::string Name;
    std::string Price;
    std::string Terms;
    Sprite Picture;
    TaskCompletionSource<bool> Answer;
};

class PurchaseConfirmationMediator : public Mediator<PurchaseConfirmationData, PurchaseConfirmationWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
    void ClearMediatorData() override;
};
