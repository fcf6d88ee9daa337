#include "sdk/core/system/AsyncOperationYieldInstruction.h"

#include "engine/core/Math.h"
#include "sdk/core/log/Log.h"

namespace Helvanta {

AsyncOperationYieldInstruction::AsyncOperationYieldInstruction(std::shared_ptr<SceneLoad> operation)
    : _operation(std::move(operation)) {
    if (!_operation) Log::Error("AsyncOperation that is assigned in the constructor is null. This is not supported.");
    _done = Follow();
}

bool AsyncOperationYieldInstruction::KeepWaiting() {
    if (!_operation) {
        Log::Error("AsyncOperation has to be set in the constructor of the AsyncOperationYieldInstruction.");
        return false;
    }
    UpdateProgress();
    return !_operation->isDone;
}

void AsyncOperationYieldInstruction::UpdateProgress() {
    if (Math::Approximately(_operation->progress, lastCheckedProgress)) return;
    lastCheckedProgress = _operation->progress;
    ProgressChangedTo(lastCheckedProgress);
}

Task<> AsyncOperationYieldInstruction::Follow() {
    while (KeepWaiting()) co_await NextFrame();
}

WaitForSceneLoad::WaitForSceneLoad(std::string sceneName, LoadSceneMode loadMode)
    : AsyncOperationYieldInstruction(Scene::LoadAsync(std::move(sceneName), loadMode)) {}

WaitForSceneLoad::WaitForSceneLoad(int buildIndex, LoadSceneMode loadMode)
    : AsyncOperationYieldInstruction(Scene::LoadAsync(buildIndex, loadMode)) {}

WaitForSceneUnload::WaitForSceneUnload(std::string_view sceneName)
    : AsyncOperationYieldInstruction(Scene::UnloadAsync(sceneName)) {}

WaitForSceneUnload::WaitForSceneUnload(int buildIndex)
    : AsyncOperationYieldInstruction(Scene::UnloadAsync(buildIndex)) {}

WaitForSceneUnload::WaitForSceneUnload(const SceneHandle& scene)
    : AsyncOperationYieldInstruction(Scene::UnloadAsync(scene)) {}

}  // namespace Helvanta
