#include "app/Game.h"
#include "engine/scene/Template.h"
#include "support/SystemsFixture.h"

namespace {

class DecorTest : public SystemsFixture {
protected:
    DecorTest() : SystemsFixture(Game::RegisterTypes) {}

    Ref<SceneObject> Spawn(const std::string& components) {
        WriteContent("Decor.xml", "<node>" + components + "</node>");
        return Template<SceneObject>("Decor").Instantiate();
    }
};

TEST_F(DecorTest, AChestSettlesInShrinkingSwingsAndStartsOverWhenShownAgain) {
    const Ref<SceneObject> chest = Spawn(R"(<AirdropChestSwing fromRotation="20" toRotation="30"/>)");
    const auto angleAfter = [&](double seconds) {
        RunSeconds(seconds);
        return chest->LocalEulerAngles().z;
    };
    EXPECT_NEAR(angleAfter(2), 30 - 6.67f, 0.1f);
    EXPECT_NEAR(angleAfter(2), 30 - 4.44f, 0.1f);
    EXPECT_NEAR(angleAfter(10), 30, 0.01f);

    chest->SetActive(false);
    chest->SetActive(true);
    EXPECT_NEAR(angleAfter(0.05), 20, 0.2f);
    chest->SetActive(false);
    EXPECT_NEAR(angleAfter(1), 20, 0.2f);
}

}  // namespace
