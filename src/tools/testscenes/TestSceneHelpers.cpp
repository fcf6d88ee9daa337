#include "tools/testscenes/TestSceneHelpers.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "ui/registered/RegisteredElement.h"

DESCRIBE(ScrollTester) {
    type.Base<Component>()
        .Field("scrollRect", &ScrollTester::scrollRect)
        .Field("normalizedScrollPosition", &ScrollTester::normalizedScrollPosition);
}
DESCRIBE(DebugBehaviour) { type.Base<Component>(); }
DESCRIBE(TriggerRandomButton) {
    type.Base<Component>()
        .Field("button", &TriggerRandomButton::button)
        .Field("registeredElement", &TriggerRandomButton::registeredElement);
}
DESCRIBE(RecordingTools) {
    type.Base<Component>()
        .Field("trainAcceleration", &RecordingTools::trainAcceleration)
        .Field("trainLoadingSpeed", &RecordingTools::trainLoadingSpeed)
        .Field("initialLineLevels", &RecordingTools::initialLineLevels)
        .Field("craneLevel", &RecordingTools::craneLevel)
        .Field("trainLevel", &RecordingTools::trainLevel)
        .Field("_offset", &RecordingTools::_offset)
        .Field("_screenCenter", &RecordingTools::_screenCenter)
        .Field("_cameraLockFov", &RecordingTools::_cameraLockFov);
}
DESCRIBE(InitializePluginManager) {
    type.Base<Component>().Field("statusImage", &InitializePluginManager::statusImage);
}
DESCRIBE(TestVideoAd) { type.Base<Component>().Field("resultText", &TestVideoAd::resultText); }

void ScrollTester::ScrollValueChangedHandler(float value) {
    normalizedScrollPosition = value;
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(value);
}

void DebugBehaviour::OnEnable() { EngineLog::Info(Node().ToString()); }

TestButtonTriggers& TestButtonTriggers::Current() { return Engine::Get<TestButtonTriggers>(); }

bool TestButtonTriggers::InvokeWithTag(Component& instance, std::string_view tag) const {
    const std::type_index type = typeid(instance);
    for (const Trigger& trigger : _triggers) {
        if (trigger.type != type || trigger.tag != tag) continue;
        for (int i = 0; i < std::max(trigger.numRepetitions, 1); ++i) trigger.invoke(instance);
        return true;
    }
    return false;
}
