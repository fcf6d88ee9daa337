#include "ui/window/WindowCommands.h"

#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/window/UIWindowContainer.h"
#include "world/input/CameraSystem.h"

OpenWindowCommandBase::OpenWindowCommandBase(const std::type_info& window, std::shared_ptr<MediatorData> data,
                                             OpenWindowOptions options)
    : _windowData(std::move(data)), _window(&window), _options(std::move(options)) {}

OpenDialogVO OpenWindowCommandBase::Request() const {
    return {.WindowPrefab = UIWindowContainer::Current().GetWindow(*_window),
            .PropertiesVO = _windowData,
            .ForceShow = _options.forceShow,
            .CloseRemoveLast = _options.closeRemoveLast,
            .PauseInput = _options.pauseInput,
            .CloseIfDuplicated = _options.closeIfDuplicated,
            .BoundVOs = _options.boundVOs};
}

void OpenWindowCommandBase::Execute() {
    const OpenDialogVO request = Request();
    if (!request.WindowPrefab)
        return BridgeLog::LogError("There is no template for " + NameOfType(*_window), LogMessageType::UI_SYSTEM);
    // Opening may end whatever holds this command.
    const OpenWindowOptions options = _options;
    EventsManager::SendEvent(OpenDialogGameEvent{request});
    if (options.toLock)
        Systems::Get<CameraSystem>()->LockPositionToTransform(options.toLock, options.offset, options.screenPos);
}

void CloseWindowCommand::Execute() {
    const bool transformReset = _transformReset;
    EventsManager::SendEvent(CloseDialogGameEvent{{.DialogName = _viewObjectName}});
    if (const Ref<CameraSystem> camera = Systems::Find<CameraSystem>(); camera && transformReset)
        camera->UnlockTransformPosition(true);
}
