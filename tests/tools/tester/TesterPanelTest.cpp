/*
 * Drives the tester panel in a launched game: the tests send gestures and keys as script commands,
 * then read the outcome from the panel's service, its document and the key-value store. The panel
 * fixture turns the tester option on before it launches, and the last test launches without it to
 * show that the same input then does nothing. Visibility is checked both live and as stored,
 * because the stored number decides whether the panel is open after a restart.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "sdk/core/Core.h"
#include "support/game/LaunchFixture.h"
#include "tools/tester/TesterGUIDocumentHandler.h"
#include "tools/tester/TesterGUIService.h"
#include "tools/tester/elements/Foldout.h"

using namespace Helvanta::TesterGUI;

namespace {

// The corners, in the script's pixels from the top left of the 540 x 960 screen.
constexpr std::string_view Gesture = "drag 520 20 20 940 20 20 20 940 520 20";

class TesterPanelTest : public LaunchFixture {
protected:
    TesterPanelTest() {
        options.tester = true;
        LaunchToReady();
        game->Wait(0.5);
    }

    static TesterGUIService& Service() { return *Core::GetService<TesterGUIService>(); }
    static std::string Status() {
        SceneObject* document = TesterGUIDocumentHandler::Instance()->Doc();
        return std::string(document->FindDescendant("statusBar")->GetComponentInChildren<Text>()->GetText());
    }
    // The fallback of -1 tells a key that was never written from a stored 0 (closed) or 1 (open).
    static int StoredVisibility() { return Engine::Get<KeyValueStore>().GetInt("TesterGUIVisibilityKey", -1); }
    // The titles of the tools in the column, top down.
    static std::vector<std::string> Column() {
        std::vector<std::string> titles;
        const Ref<SceneObject> tools = TesterGUIDocumentHandler::Instance()->Doc()->FindDescendant("Tools");
        for (const Ref<SceneObject>& tool : tools->FindDescendant("Content")->Children())
            titles.push_back(tool->GetComponent<Foldout>()->Title());
        return titles;
    }
};

TEST_F(TesterPanelTest, TheCornerDragOpensItAndEscapeClosesIt) {
    game->Run(Gesture);
    ASSERT_TRUE(Service().IsVisible());
    // The count comes from the service, so a new tool does not break the check.
    EXPECT_EQ(Status(), fmt::format("TesterGUI started with {} foldouts.", Service().ToolFoldouts().size()));
    EXPECT_EQ(StoredVisibility(), 1);

    game->Run("key Escape");
    EXPECT_FALSE(Service().IsVisible());
    EXPECT_EQ(StoredVisibility(), 0);
    // The key went to the panel, not to the club's question whether to quit.
    EXPECT_THAT(State()["windows"].dump(), testing::Not(testing::HasSubstr("YesNoPopup")));

    // The same gesture opens it again; lifting the finger halfway starts over.
    game->Run("drag 520 20 20 940 20 20");
    // The two halves together pass all five corners in order, top left twice. Had the first half's
    // progress outlived the lifted finger, this one would complete the sequence and open the
    // panel.
    game->Run("drag 20 20 20 940 520 20");
    EXPECT_FALSE(Service().IsVisible());
    game->Run(Gesture);
    EXPECT_TRUE(Service().IsVisible());
}

TEST_F(TesterPanelTest, ItReopensAtStartOnlyWhenTheTesterLeftItOpen) {
    game->Run("key F12");
    ASSERT_TRUE(Service().IsVisible());
    game->Quit();
    LaunchToReady();
    game->Wait(0.5);
    EXPECT_TRUE(Service().IsVisible());

    game->Run("tap CloseButton");
    game->Quit();
    LaunchToReady();
    game->Wait(0.5);
    EXPECT_FALSE(Service().IsVisible());
}

TEST_F(TesterPanelTest, ToolsRunInClassOrderAndTheLastOpenedOneStaysOpen) {
    game->Run("key F12");
    const std::vector<std::string> column = Column();
    // ConsoleFoldout, then FpsCounterFoldout: by class name, whatever the titles say.
    ASSERT_GE(column.size(), 2U);
    EXPECT_LT(std::ranges::find(column, "Console"), std::ranges::find(column, "FPS Counter"));

    // Looks the foldout up afresh on each call, since hiding and showing the panel replaces the
    // elements. A title that is not in the column throws, which ends the test instead of handing
    // back null.
    const auto tool = [](std::string_view title) {
        const Ref<SceneObject> tools = TesterGUIDocumentHandler::Instance()->Doc()->FindDescendant("Tools");
        for (const Ref<SceneObject>& child : tools->FindDescendant("Content")->Children()) {
            if (child->GetComponent<Foldout>()->Title() == title) return child->GetComponent<Foldout>();
        }
        throw std::runtime_error("no tool " + std::string(title));
    };
    // Both are opened, FPS Counter last, so after the reopening only that one may be open.
    tool("Console")->SetValue(true);
    tool("FPS Counter")->SetValue(true);
    game->Run("key Escape");
    game->Run("key F12");
    EXPECT_TRUE(tool("FPS Counter")->Value());
    EXPECT_FALSE(tool("Console")->Value());
    // Showing again builds the tools anew but makes no new instances of them.
    EXPECT_EQ(Service().ToolFoldouts().size(), column.size());
}

using TesterPanelSwitchTest = LaunchFixture;

// The plain fixture leaves the tester option alone. The service is still there to be asked; it
// just stays hidden.
TEST_F(TesterPanelSwitchTest, WithoutTheArgumentNeitherTheGestureNorF12OpensIt) {
    LaunchToReady();
    game->Run(Gesture);
    game->Run("key F12");
    EXPECT_FALSE(Core::GetService<TesterGUIService>()->IsVisible());
}

}  // namespace
