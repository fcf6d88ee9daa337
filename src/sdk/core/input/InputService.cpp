#include "sdk/core/input/InputService.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/pointer/EventSystem.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"

namespace Helvanta {

DESCRIBE(InputConfig) { type.Base<ConfigNode>().Field("createEventSystem", &InputConfig::createEventSystem); }
DESCRIBE(InputService) {}

InputService::~InputService() { EndLife(); }

void InputService::OnInitialize() {
    if (!Core::Config().GetConfigNode<InputConfig>()->createEventSystem) return;
    _holder = SceneObject::Create("Event System");
    _holder->KeepAcrossScenes();
    _eventSystem = &Engine::Get<::EventSystem>();
}

void InputService::OnDeinitialize() {
    if (_holder) _holder->Destroy();
    _eventSystem = nullptr;
}

}  // namespace Helvanta
