/*
 * Passes Ok on to the opener's ContinueAction, if there is one.
 */
#include "windows/startup/IDFAWindowMediator.h"

void IDFAWindowMediator::AddListeners() {
    _disposables += _typedView->Ok.Subscribe([this] {
        if (_data && _data->ContinueAction) _data->ContinueAction();
    });
}
