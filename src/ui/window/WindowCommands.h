#pragma once

#include "ui/window/DialogRequests.h"

// Something a button does.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

// The flags are those of OpenDialogVO.
struct OpenWindowOptions {
    bool forceShow = false;
    bool closeRemoveLast = false;
    bool closeIfDuplicated = false;
    bool pauseInput = true;
    std::vector<std::string> boundVOs;
    // If set, the camera is locked onto this once the request is sent.
    Ref<SceneObject> toLock;
    Vector3 offset;
    Vector2 screenPos;
};

// What all OpenWindowCommands share.
class OpenWindowCommandBase : public ICommand {
public:
    void Execute() override;
    // The request that Execute sends, for queueing it as a message instead.
    OpenDialogVO Request() const;

protected:
    OpenWindowCommandBase(const std::type_info& window, std::shared_ptr<MediatorData> data, OpenWindowOptions options);

    std::shared_ptr<MediatorData> _windowData;

private:
    const std::type_info* _window;
    OpenWindowOptions _options;
};

// Opens the current company's window of a class or interface. On a busy exclusive layer it waits its turn.
//
//     OpenWindowCommand<YesNoPopup, YesNoPopupData>(data, {.forceShow = true}).Execute();
template <class TWindow, class TData = void>
class OpenWindowCommand : public OpenWindowCommandBase {
public:
    explicit OpenWindowCommand(std::shared_ptr<TData> data, OpenWindowOptions options = {})
        : OpenWindowCommandBase(typeid(TWindow), std::move(data), std::move(options)) {}
    explicit OpenWindowCommand(TData data, OpenWindowOptions options = {})
        : OpenWindowCommand(std::make_shared<TData>(std::move(data)), std::move(options)) {}

    void SetData(std::shared_ptr<TData> data) { _windowData = std::move(data); }
};

// Opens a window that needs no data, and always at once.
template <class TWindow>
class OpenWindowCommand<TWindow, void> : public OpenWindowCommandBase {
public:
    explicit OpenWindowCommand(Ref<SceneObject> toLock = {}, Vector3 offset = {}, Vector2 screenPos = {})
        : OpenWindowCommandBase(
              typeid(TWindow), nullptr,
              {.forceShow = true, .toLock = std::move(toLock), .offset = offset, .screenPos = screenPos}) {}
};

// Closes the window of that name, if it is open. With `transformReset` the camera is released and goes back.
class CloseWindowCommand : public ICommand {
public:
    explicit CloseWindowCommand(std::string viewObjectName, bool transformReset = false)
        : _viewObjectName(std::move(viewObjectName)), _transformReset(transformReset) {}
    explicit CloseWindowCommand(const SceneObject& viewObject, bool transformReset = false)
        : CloseWindowCommand(viewObject.Name(), transformReset) {}

    void Execute() override;

private:
    std::string _viewObjectName;
    bool _transformReset;
};
