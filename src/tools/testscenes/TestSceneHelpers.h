#pragma once

#include <functional>
#include <string>
#include <typeindex>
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

// Methods that a test scene's buttons may call by a tag. A class marks its own, beside its description:
//     TestButtonTriggers::Mark<Door>(&Door::Slam, "slam", 3);
class TestButtonTriggers {
public:
    struct Trigger {
        std::type_index type;
        std::string tag;
        int numRepetitions = 1;
        std::function<void(Component&)> invoke;
    };

    static TestButtonTriggers& Current();

    template <class T>
    void Mark(void (T::*method)(), std::string tag, int numRepetitions = 1) {
        _triggers.push_back({typeid(T), std::move(tag), numRepetitions,
                             [method](Component& component) { (static_cast<T&>(component).*method)(); }});
    }

    // Calls the first method of the instance's class that carries the tag, as many times as it was marked for;
    // nothing when there is none. False then.
    bool InvokeWithTag(Component& instance, std::string_view tag) const;

private:
    std::vector<Trigger> _triggers;
};
