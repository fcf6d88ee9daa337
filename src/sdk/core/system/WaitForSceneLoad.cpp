#include "sdk/core/system/WaitForSceneLoad.h"

#include "engine/scene/Scene.h"

namespace Helvanta {

WaitForSceneLoad::WaitForSceneLoad(std::string sceneName)
    : _operation(Scene::LoadAsync(std::move(sceneName))), _done(Follow()) {}

float WaitForSceneLoad::Progress() const { return _operation->progress; }

Task<> WaitForSceneLoad::Follow() {
    const std::shared_ptr<SceneLoad> operation = _operation;
    for (float reported = 0; !operation->isDone;) {
        co_await NextFrame();
        if (!Math::Approximately(reported, operation->progress)) ProgressChangedTo(reported = operation->progress);
    }
}

}  // namespace Helvanta
