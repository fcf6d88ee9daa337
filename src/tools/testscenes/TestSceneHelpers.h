#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class ScrollView;
class Text;
class RegisteredElement;

// Small components that test scenes place on their objects. Nothing in the game's own flow makes them.

// Moves a scroll view to a fraction of its height: hang ScrollValueChangedHandler on a slider.
class ScrollTester : public Component {
    REFLECTED(ScrollTester);

    void ScrollValueChangedHandler(float value);

    Ref<ScrollView> scrollRect;
    float normalizedScrollPosition = 0;
};

// Logs its object whenever it is switched on.
class DebugBehaviour : public Component {
    REFLECTED(DebugBehaviour);

private:
    void OnEnable() override;
};

// A button that a scripted run of the screens may press at random.
class TriggerRandomButton : public Component {
    REFLECTED(TriggerRandomButton);

    Ref<Button> LinkedButton() const { return button; }

    Ref<Button> button;
    Ref<RegisteredElement> registeredElement;
};

// Values for scenes that record the game for videos.
class RecordingTools : public Component {
    REFLECTED(RecordingTools);

    float trainAcceleration = 10;
    float trainLoadingSpeed = 1;
    std::vector<int> initialLineLevels;
    int craneLevel = 0;
    int trainLevel = 0;
    Vector3 _offset{0, 0, 0};
    Vector2 _screenCenter{0.5f, 0.5f};
    float _cameraLockFov = 7;
};

// Where a test scene shows whether the services have started.
class InitializePluginManager : public Component {
    REFLECTED(InitializePluginManager);

    Ref<Image> statusImage;
};

// Where a test scene shows how a video ad ended.
class TestVideoAd : public Component {
    REFLECTED(TestVideoAd);

    Ref<Text> resultText;
};

// The mark of a method that a test scene's buttons may call by its tag.
struct TestButtonTriggerAttribute {
    std::string Tag;
    int NumRepetitions = 1;
};

// Calls the marked methods of test scene objects. A class marks its own, beside its description:
//     TestButtonInvoker::Current().Mark<Door>(&Door::Slam, {"slam", 3});
class TestButtonInvoker {
public:
    static TestButtonInvoker& Current();

    template <class T>
    void Mark(void (T::*method)(), TestButtonTriggerAttribute attribute) {
        _marked.push_back({std::move(attribute), [method](Component& component) {
                               T* marked = dynamic_cast<T*>(&component);
                               if (marked) (marked->*method)();
                               return marked != nullptr;
                           }});
    }

    // Calls the first method of the instance's class, or of a class it derives from, that carries the tag, as many
    // times as it was marked for; nothing when there is none. False then.
    bool InvokeWithTag(Component& instance, std::string_view tag) const;

private:
    struct Marked {
        TestButtonTriggerAttribute attribute;
        // Calls the method when the instance has it, and says whether it had.
        std::function<bool(Component&)> invoke;
    };

    std::vector<Marked> _marked;
};
