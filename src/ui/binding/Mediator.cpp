/*
 * Tracks two separate states of a mediator, listening and holding data, so that SetData may come
 * before or after the view is enabled.
 */
#include "ui/binding/Mediator.h"

#include "engine/core/Engine.h"
#include "ui/window/UIWindow.h"
#include "ui/window/WindowCommands.h"

void MediatorBase::SetData(std::shared_ptr<MediatorData> data) {
    Replace(std::move(data));
    _dataSet = true;
    SetMediatorData();
}

void MediatorBase::ClearData() {
    // ClearMediatorData runs while the old data is still held, so it can undo what SetMediatorData
    // did with it.
    StopListening();
    ClearMediatorData();
    Replace(nullptr);
    _dataSet = false;
}

void MediatorBase::OnRemove() { ClearData(); }

void MediatorBase::OnViewEnabled() {
    if (!std::exchange(_listenersSet, true)) AddListeners();
    // OnViewDisabled drops _dataSet but keeps the data, so a view shown again gets SetMediatorData
    // once more. After a SetData while disabled the flag is already true and nothing repeats.
    if (!_dataSet && _untypedData) SetMediatorData();
}

void MediatorBase::OnViewDisabled() {
    _dataSet = false;
    StopListening();
}

void MediatorBase::CloseWindow(bool transformReset) { CloseWindowCommand(Node(), transformReset).Execute(); }

void MediatorBase::CloseWindowOnRequest(bool transformReset) {
    _disposables += GetComponent<UIWindow>()->CloseAction.Subscribe([=, this] { CloseWindow(transformReset); });
}

void MediatorBase::Replace(std::shared_ptr<MediatorData> data) {
    // A callback held by the data may be what closes the window, so the data outlasts the running call.
    if (_untypedData) Engine::Post([previous = std::move(_untypedData)] {});
    _untypedData = std::move(data);
    HoldData(_untypedData.get());
}

void MediatorBase::StopListening() {
    // A ClearData that follows a disable stops here, so RemoveListeners doesn't run twice.
    if (!std::exchange(_listenersSet, false)) return;
    RemoveListeners();
    _disposables.Clear();
}
