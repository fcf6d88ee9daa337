#pragma once

#include "engine/core/async/Task.h"

struct SceneLoad;

namespace Helvanta {

// Loads a scene over the next frames, in place of the current one. It can be awaited, and reports its progress
// meanwhile.
class WaitForSceneLoad : public Object {
public:
    explicit WaitForSceneLoad(std::string sceneName);

    float Progress() const;
    Task<> GetTask() const { return _done; }

    Event<float> ProgressChangedTo;

private:
    Task<> Follow();

    std::shared_ptr<SceneLoad> _operation;
    Task<> _done;
};

}  // namespace Helvanta
