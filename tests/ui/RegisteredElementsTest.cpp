/*
 * Checks how a lock on registered buttons, its whitelist and the game's own switching combine into
 * what the player sees and can press. The fixture writes a shop window whose buttons cover the
 * cases: two of one type, one hidden from the start, and one whose visibility is not controlled.
 * Tests open it, call the registry and compare the string from Visible. Closing takes the elements
 * out of the registry, while the lock and its whitelist stay.
 */
#include "app/Game.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/controls/Button.h"
#include "support/SystemsFixture.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "ui/window/CanvasUISystem.h"

using enum RegisteredElementState;
using enum RegisteredElementType;

namespace {

class RegisteredElementsTest : public SystemsFixture {
protected:
    RegisteredElementsTest() : SystemsFixture(Game::RegisterTypes) {
        WriteContent("Shop.xml", R"(
            <window name="Shop">
              <UIWindow safeArea="#Frame"/>
              <WindowRegisteredElementsCollection/>
              <button name="Buy"><RegisteredElement elementType="UpgradeButton"/></button>
              <button name="BuyToo"><RegisteredElement elementType="UpgradeButton"/></button>
              <button name="Secret" active="false"><RegisteredElement elementType="StoreButton"/></button>
              <button name="Fixed"><RegisteredElement elementType="CloseButton" controlActiveness="false"/></button>
            </window>)");
        Scene::Load("Main");
        registry = Systems::Get<RegisteredElementsSystem>();
    }

    void Open() { shop = Systems::Get<CanvasUISystem>()->OpenDialog({.WindowPrefab = Template<UIWindow>("Shop")}); }
    void Close() {
        Systems::Get<CanvasUISystem>()->CloseDialog({"Shop"});
        // Gives the window time to finish closing before anything else is checked.
        RunSeconds(1);
    }
    // Inactive buttons are searched too, so that "Secret" can be found. The name has to be one
    // from the window, as the result of the search is dereferenced directly.
    Button& Named(std::string_view name) {
        const auto buttons = shop->GetComponentsInChildren<Button>(true);
        return **std::ranges::find(buttons, name, [](const auto& button) { return button->Node().Name(); });
    }
    // A frame later; one that cannot be pressed is in brackets.
    std::string Visible() {
        RunFrames();
        std::string names;
        for (const auto& button : shop->GetComponentsInChildren<Button>())
            names += button->Interactable() ? button->Node().Name() + " " : "(" + button->Node().Name() + ") ";
        return names;
    }

    Ref<RegisteredElementsSystem> registry;
    Ref<UIWindow> shop;
};

}  // namespace

TEST_F(RegisteredElementsTest, ALockShowsOnlyWhatIsReleasedAndUnlockingPutsAllBack) {
    Open();
    // Switched off by the game before the lock, so it must still be off after the unlock.
    Named("Fixed").SetInteractable(false);
    EXPECT_EQ(Visible(), "Buy BuyToo (Fixed) ");
    registry->LockAllRegistered(NonVisible);
    // "Fixed" stays in sight under a lock that hides the others, because its markup keeps the
    // registry from changing its activeness.
    EXPECT_EQ(Visible(), "(Fixed) ");
    // This releases a single element of the type, the first; the call for all instances below
    // reaches "BuyToo" as well.
    registry->AddToWhitelist({UpgradeButton}, Interactive);
    EXPECT_EQ(Visible(), "Buy (Fixed) ");
    registry->AddToWhitelistAllInstances({UpgradeButton}, NonInteractive);
    registry->AddToWhitelist({StoreButton}, Interactive);
    // The whitelist even shows "Secret", which the game had hidden; unlocking hides it again.
    EXPECT_EQ(Visible(), "(Buy) (BuyToo) Secret (Fixed) ");
    EXPECT_FALSE(registry->IsTypeInteractive(UpgradeButton));
    registry->UnlockAllRegistered();
    EXPECT_EQ(Visible(), "Buy BuyToo (Fixed) ");
}

TEST_F(RegisteredElementsTest, AWindowThatOpensDuringALockFallsInAndRecoversAfterIt) {
    // Lock and whitelist are set while no window is open, and apply to elements as they register.
    registry->LockAllRegistered(NonVisible);
    registry->AddToWhitelist({CloseButton}, Interactive);
    Open();
    EXPECT_EQ(Visible(), "Fixed ");
    Close();
    EXPECT_FALSE(registry->GetRegisteredElement({CloseButton}));

    registry->UnlockAllRegistered();
    Open();
    EXPECT_EQ(Visible(), "Buy BuyToo Fixed ");
}

TEST_F(RegisteredElementsTest, TheGamesOwnSwitchingCountsAtOnceWhenUnlockedAndAfterwardsWhenLocked) {
    Open();
    Named("BuyToo").Node().SetActive(false);
    EXPECT_EQ(Visible(), "Buy Fixed ");

    registry->LockAllRegistered(NonVisible);
    registry->AddToWhitelist({UpgradeButton}, Interactive);
    RunFrames();
    // Under the lock these two changes are only remembered: "Buy" stays in sight and "Secret"
    // stays hidden until the unlock brings out the state the game asked for.
    Named("Buy").Node().SetActive(false);
    Named("Secret").Node().SetActive(true);
    EXPECT_EQ(Visible(), "Buy (Fixed) ");
    registry->UnlockAllRegistered();
    EXPECT_EQ(Visible(), "Secret Fixed ");
}
