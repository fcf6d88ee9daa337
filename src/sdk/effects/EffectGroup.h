#pragma once

#include <functional>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/scene/Component.h"
#include "sdk/effects/EffectData.h"

namespace Helvanta::Effects {

class Effect;

// Plays the show and hide transition of one UI element: the transition effects below it, forwards when it shows and
// backwards when it hides. Effects below a nested UI element belong to that one's group. Each transition ends in
// exactly one of its two callbacks, unless a request in the same direction replaced them.
class EffectGroup {
public:
    explicit EffectGroup(Component& owner);
    ~EffectGroup();
    EffectGroup(const EffectGroup&) = delete;
    EffectGroup& operator=(const EffectGroup&) = delete;

    // The longest a frame may advance a transition, so that one long frame skips nothing.
    static constexpr float MaximumStep = 0.1f;

    float ShowTransitionTime = 0.25f;
    float HideTransitionTime = 0.25f;

    // `success` when it completes or is stopped, `fail` when an opposite request cancels it or it cannot start.
    void PlayShowTransition(std::function<void()> success, std::function<void()> fail);
    void PlayHideTransition(std::function<void()> success, std::function<void()> fail);
    void PlayImmediateShowTransition();
    void PlayImmediateHideTransition();
    // Leaves the effects where they stand.
    void StopTransition();
    void RecacheEffects();

    float CurrentProgress() const { return _progress; }
    Internal::EffectState CurrentTransitionMode() const { return _currentTransitionMode; }
    const std::vector<Ref<Effect>>& Effects() const { return _effects; }

    // The Ts below the component that do not lie under a nested object with an Obscuring.
    template <class T, class Obscuring>
    static std::vector<Ref<T>> GetComponentsNotObscuredBy(const Component* component);

private:
    void StartTransition(Internal::EffectState target, std::function<void()> success, std::function<void()> fail);
    static Task<> ProcessTransition(Ref<Component> owner, EffectGroup* group, int generation);
    bool ShouldApplyEffect(const Effect& effect) const;
    void FinalizeEffect(bool withProgress);
    static void WarnOwnerGone();

    float _progress = 0;
    Internal::EffectState _currentTransitionMode = Internal::EffectState::Davo;
    std::function<void()> _successCallback;
    std::function<void()> _failCallback;
    std::vector<Ref<Effect>> _effects;
    Task<> _transitionRoutine;
    bool _isRunning = false;
    // Which run of the routine is the current one; an older one stops at its next step.
    int _generation = 0;
    Ref<Component> _rootBehaviour;
};

template <class T, class Obscuring>
std::vector<Ref<T>> EffectGroup::GetComponentsNotObscuredBy(const Component* component) {
    std::vector<Ref<T>> found;
    if (!component) return found;
    const SceneObject& top = component->Node();
    if (top.GetComponentsInChildren<Obscuring>().size() == 1) return top.GetComponentsInChildren<T>();
    for (const Ref<T>& own : top.GetComponents<T>()) found.push_back(own);
    struct Step {
        const SceneObject* object;
        int next;
    };
    std::vector<Step> stack{{&top, 0}};
    while (!stack.empty()) {
        Step& step = stack.back();
        if (step.next >= step.object->ChildCount()) {
            stack.pop_back();
            continue;
        }
        const SceneObject& child = step.object->Child(step.next++);
        if (child.GetComponent<Obscuring>()) continue;
        for (const Ref<T>& own : child.GetComponents<T>()) found.push_back(own);
        stack.push_back({&child, 0});
    }
    return found;
}

}  // namespace Helvanta::Effects
