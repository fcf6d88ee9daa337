/*
 * Registers the fields of the small test components and holds the few methods that do more than
 * store values. Most of the logic is in the button invoker, which looks through its list of marked
 * methods for a tag and runs the match on the given component. That list is filled by Mark, so a
 * class has to be marked before its tags can be found.
 */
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
    // The value is kept even when no scroll view is set.
    normalizedScrollPosition = value;
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(value);
}

void DebugBehaviour::OnEnable() { EngineLog::Info(Node().ToString()); }

TestButtonInvoker& TestButtonInvoker::Current() { return Engine::Get<TestButtonInvoker>(); }

bool TestButtonInvoker::InvokeWithTag(Component& instance, std::string_view tag) const {
    for (const Marked& marked : _marked) {
        // Invoking is also the type test: a mark with the right tag but for another class returns
        // false without calling anything, and the search goes on. Marks are tried in the order
        // they were made, so of two that fit the first wins.
        if (marked.attribute.Tag != tag || !marked.invoke(instance)) continue;
        // The test above already made the first call, so the count starts at 1: 3 repetitions add
        // two calls here, and 0 or less still leaves one.
        for (int i = 1; i < std::max(marked.attribute.NumRepetitions, 1); ++i) marked.invoke(instance);
        return true;
    }
    return false;
}
