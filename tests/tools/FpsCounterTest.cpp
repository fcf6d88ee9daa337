/*
 * Feeds the frame-rate meter frames of chosen lengths and checks the extremes it shows.
 */
#include "app/Game.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/diagnostics/FpsCounterSystem.h"
#include "support/SystemsFixture.h"

using FpsCounterTest = SystemsFixture;

TEST_F(FpsCounterTest, MeasuresFromItsStartButtonUntilItIsHidden) {
    Game::RegisterTypes();
    const auto system = Systems::Get<FpsCounterSystem>();
    system->ToggleFpsCounter(true);
    const Ref<SceneObject> meter = &Scene::FindFirst<FpsCounter>()->Node();
    meter->FindDescendant("Start")->GetComponent<Button>()->Click();
    // The 0.1 second frame gives the minimum, 1 / 0.1 = 10, the others 1 / 0.02 = 50.
    for (const double seconds : {0.02, 0.02, 0.1, 0.02}) engine->RunFrame(seconds);
    system->ToggleFpsCounter(false);
    // Were it still measuring, this frame would lower the minimum to 4.
    engine->RunFrame(0.25);
    EXPECT_EQ(meter->FindDescendant("Min")->GetComponent<Text>()->GetText(), "Min FPS: 10.00");
    EXPECT_EQ(meter->FindDescendant("Max")->GetComponent<Text>()->GetText(), "Max FPS: 50.00");
}
