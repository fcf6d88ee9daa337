#pragma once

#include <memory>

#include "engine/core/async/Task.h"
#include "engine/scene/Scene.h"

namespace Helvanta {

// Lets a routine spread over frames wait for one of the engine's scene operations, and hear how far it has got.
//
//     co_await WaitForSceneLoad("Lobby", LoadSceneMode::Additive).GetTask();
//
// The wait is asked once a frame whether it goes on, from the frame it was made in.
class AsyncOperationYieldInstruction : public Object {
public:
    // Logs an error when there is no operation: the engine refused it.
    explicit AsyncOperationYieldInstruction(std::shared_ptr<SceneLoad> operation);

    // From 0 to 1; 0 without an operation.
    float Progress() const { return _operation ? _operation->progress : 0; }
    // Whether the routine waits another frame. Tells a change of progress first.
    bool KeepWaiting();
    // Ends when the wait does.
    Task<> GetTask() const { return _done; }

    Event<float> ProgressChangedTo;

private:
    Task<> Follow();
    void UpdateProgress();

    std::shared_ptr<SceneLoad> _operation;
    float lastCheckedProgress = 0;
    Task<> _done;
};

// Loads a scene over the next frames, by name or by build index, in place of the loaded ones or beside them.
class WaitForSceneLoad : public AsyncOperationYieldInstruction {
public:
    explicit WaitForSceneLoad(std::string sceneName, LoadSceneMode loadMode = LoadSceneMode::Single);
    explicit WaitForSceneLoad(int buildIndex, LoadSceneMode loadMode = LoadSceneMode::Single);
};

// Unloads a loaded scene over the next frame. The engine refuses the last loaded scene and one that is not loaded.
class WaitForSceneUnload : public AsyncOperationYieldInstruction {
public:
    explicit WaitForSceneUnload(std::string_view sceneName);
    explicit WaitForSceneUnload(int buildIndex);
    explicit WaitForSceneUnload(const SceneHandle& scene);
};

}  // namespace Helvanta
