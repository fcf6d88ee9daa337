#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/services/CoreService.h"

class EventSystem;
class SceneObject;

namespace Helvanta {

struct InputConfig : ConfigNode {
    REFLECTED(InputConfig);
    static constexpr std::string_view Key = "inputConfig";

    bool createEventSystem = true;
};

class IInputService : public virtual ICoreService {
public:
    // The UI event system it set up, or none.
    virtual ::EventSystem* EventSystem() const = 0;
};

// Sets up the UI event system once for the whole app, on an object that lasts across scenes. The engine has exactly
// one event system, so the service takes that one rather than making a second.
class InputService final : public CoreService, public IInputService {
    REFLECTED(InputService);

    ~InputService() override;

    ::EventSystem* EventSystem() const override { return _eventSystem; }
    // The object "Event System", while it exists.
    const Ref<SceneObject>& Holder() const { return _holder; }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    Ref<SceneObject> _holder;
    ::EventSystem* _eventSystem = nullptr;
};

}  // namespace Helvanta
