/*
 * Plays the game with weighted random actions until the count is reached or the game quits. The
 * choices and the pauses between them are drawn from the driver's dice in `Playtest`, so the
 * number and order of draws shape the whole run. Each turn looks for a question that could end or
 * wipe the game, then acts, then lets some frames pass.
 */
#include "playtest/Monkey.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/ui/Text.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Playtest.h"
#include "playtest/Sight.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"

namespace {

// The yes/no popup counts only while one of its texts is the localized exit question; any other
// question it asks is left to the random actions.
bool AsksToQuitOrReset() {
    if (GameReport::IsWindowOpen("WarningWindow")) return true;
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    const Ref<UIWindow> question = windows ? windows->GetWindowInstance("YesNoPopup") : nullptr;
    return question && std::ranges::any_of(question->GetComponentsInChildren<Text>(), [](const Ref<Text>& label) {
               return label->GetText() == Localize::Text("native_popup_exit_question");
           });
}

class Monkey {
public:
    explicit Monkey(Playtest& game) : _game(game) {}

    void Act() {
        // Even a drag could end on the wrong answer, so the back key is the only safe way out of the question.
        if (AsksToQuitOrReset())
            _game.Key(KeyCode::Escape);
        else
            DoSomething();
        _game.Step(Below(12));
    }

private:
    void DoSomething() {
        // The bounds add up, so the gap to the one before is the chance: a roll of 71 passes 60
        // and 70 and holds, as 3 rolls in 100 do.
        const int roll = Below(100);
        if (roll < 60) return _game.Tap(AnyTarget());
        if (roll < 70) return _game.Tap(AnyPoint());
        if (roll < 73) return Hold();
        if (roll < 85) return Drag();
        if (roll < 88) return _game.Wheel(static_cast<float>(Below(9) - 4));
        if (roll < 93) return _game.Key(KeyCode::Escape);
        if (roll < 98) return _game.Wait(1 + Below(4));
        _game.Away(1 + Below(600));
    }

    void Hold() {
        const Vector2 target = AnyTarget();
        _game.Hold(target, 0.5 + Below(3));
    }

    void Drag() {
        // Both points are drawn in statements of their own, as C++ leaves the order of call
        // arguments open, and another order would give another run.
        const Vector2 from = AnyPoint();
        const Vector2 to = AnyPoint();
        _game.Drag(from, to, 0.1 * (1 + Below(8)));
    }

    Vector2 AnyTarget() {
        const std::vector<Sight::Target> targets = Sight::Tappable();
        return targets.empty() ? AnyPoint() : targets[Below(static_cast<int>(targets.size()))].point;
    }

    Vector2 AnyPoint() { return {Below(Screen::Width()), Below(Screen::Height())}; }
    // Gives 0 to `limit` - 1, so `limit` must be above 0; `AnyTarget` looks for an empty list
    // first.
    int Below(int limit) { return static_cast<int>(_game.Dice()() % limit); }

    Playtest& _game;
};

}  // namespace

void RunMonkey(Playtest& game, int actions) {
    Monkey monkey(game);
    for (int action = 1; action <= actions; ++action) {
        monkey.Act();
        if (Application::IsQuitting()) throw PlaytestFailure(fmt::format("the game quit at action {}", action));
    }
}
