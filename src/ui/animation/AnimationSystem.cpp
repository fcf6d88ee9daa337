/*
 * Runs celebrations through a queue: Animate plays or queues one, Play starts it, and its callback
 * leads to OnAnimationEnded, which starts the next or closes the run. _current stays set between
 * two animations of a run, so waiters see one unbroken stretch.
 */
#include "ui/animation/AnimationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/currency/AnimatedCurrencySystem.h"

DESCRIBE(AnimationSystem) { type.Base<GameSystem>(); }

Task<> AnimationSystem::WaitForAnimationsToEnd(CancellationToken token) {
    const Ref<AnimationSystem> system = Systems::Get<AnimationSystem>();
    // With nothing playing no closing event would come, so it returns at once.
    if (!system || !system->IsPlayingChestAnimation()) co_return;
    const auto runEnds = EventsManager::EventAsObservable<ChestAnimationGameEvent>().Where(
        [](const ChestAnimationGameEvent& event) { return !event.State; });
    co_await FirstValue(runEnds, token).SuppressCancellation();
}

void AnimationSystem::Animate(std::shared_ptr<IAnimation> animation) {
    if (_current) return _queue.push_back(std::move(animation));
    Play(std::move(animation));
}

void AnimationSystem::RemoveSystem() {
    // Emptied first, so that an animation that reports its end while being disposed does not start
    // the next.
    _queue.clear();
    if (Systems::ApplicationIsQuitting()) return;
    // The local copy keeps it alive if its callback resets _current.
    if (const std::shared_ptr<IAnimation> playing = _current) playing->Dispose();
}

void AnimationSystem::Play(std::shared_ptr<IAnimation> animation) {
    // Before the event, so that an animation which a listener hands over waits its turn.
    _current = animation;
    EventsManager::SendEvent(ChestAnimationGameEvent(true));
    try {
        // A weak pointer, since an animation that stores its callback would otherwise own itself.
        animation->Animate([self = Ref(this), started = std::weak_ptr(animation)] {
            if (self) self->OnAnimationEnded(started.lock());
        });
    } catch (const std::exception& error) {
        BridgeLog::LogError(std::string("An animation failed: ") + error.what(), LogMessageType::GAME_LOOP);
        Guarded("Disposing a failed animation", [&] { animation->Dispose(); });
        // Disposing may already have reported the end and moved on to another animation.
        if (_current == animation) OnAnimationEnded(animation);
    }
}

void AnimationSystem::OnAnimationEnded(const std::shared_ptr<IAnimation>& ended) {
    // Turns away a second report, or one from an animation already destroyed.
    if (!ended || ended != _current)
        return BridgeLog::LogError("Unhandled chest animation disposed", LogMessageType::GAME_LOOP);

    // It reports its end from inside its own code, so it has to outlive this call.
    Engine::Post([ended] {});
    if (_queue.empty()) {
        // Cleared before the event, so a listener can start a new run at once.
        _current.reset();
        // However the run went, no counter stays frozen or behind.
        AnimatedCurrencyContainer::SetAllowAnimation(true);
        AnimatedCurrencySystem::ShowAllCurrencies();
        EventsManager::SendEvent(ChestAnimationGameEvent(false, ended->ShowInterstitialWhenFinished()));
        return;
    }
    std::shared_ptr<IAnimation> next = std::move(_queue.front());
    _queue.pop_front();
    Play(std::move(next));
}
