/*
 * Covers two systems that hold the current variant of an offer or booster, and a debug setting
 * that must outlive a relaunch. Switching one system changes what is shown and may raise an event,
 * which the tests count or forbid.
 */
#include "app/Game.h"
#include "config/DebugSettings.h"
#include "config/variants/BoosterVersionSystem.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "engine/scene/Template.h"
#include "save/SaveSystem.h"
#include "store/StoreRefreshGameEvent.h"
#include "support/SystemsFixture.h"

namespace {

class VariantsTest : public SystemsFixture {
protected:
    VariantsTest() : SystemsFixture(Game::RegisterTypes) {}
};

TEST_F(VariantsTest, APieceOfTheVipOfferFollowsRealSwitchesEvenWhileHidden) {
    WriteContent("Carousel.xml", "<node><VIPOfferVariant viewVariant='Carousel'/></node>");
    const Ref<SceneObject> piece = Template<>("Carousel").Instantiate();
    // The log starts after the piece is built, so it counts what the switches raise. The change to
    // Carousel must reach the piece although it is inactive at that moment.
    const EventLog<StoreRefreshGameEvent> refreshes;
    const auto holder = Systems::Get<VipOfferVersionSystem>();
    holder->SwitchMode(VipOfferVersion::Animations);
    EXPECT_FALSE(piece->ActiveSelf());
    EXPECT_TRUE(refreshes.empty());

    holder->SwitchMode(VipOfferVersion::Carousel);
    EXPECT_TRUE(piece->ActiveSelf());
    EXPECT_EQ(refreshes.size(), 1u);
}

TEST_F(VariantsTest, TheBoosterStartsWithItsSettingAndCanChangeQuietly) {
    // The setting is written before the system is fetched, so that it starts out as Old.
    WriteSetting<BoosterSettings>(
        R"({"defaultGlobalMode": "Old", "oldAdBoostPrefabName": "old", "newAdBoostPrefabName": "new"})");
    const auto holder = Systems::Get<BoosterVersionSystem>();
    // Any call of this subscriber fails the test, so the booster must change without raising the
    // event.
    const Subscription follower = holder->OnModeSwitch.Subscribe([] { ADD_FAILURE(); });
    EXPECT_EQ(holder->CurrentAdBoostWindowName(), "old");
    holder->SwitchBoosterVersion(BoosterVersion::New);
    EXPECT_EQ(holder->CurrentAdBoostWindowName(), "new");
}

TEST_F(VariantsTest, TheDeviceTimeSwitchIsSaved) {
    // This names the getter rather than the object, so each call after the relaunch fetches the
    // setting anew.
    const auto settings = GameSettings::GetSetting<DebugSettings>;
    EXPECT_FALSE(settings()->UseDeviceTime());
    settings()->SetUseDeviceTime(true);
    settings()->SetTimeServerOffsetInSeconds(-3600);
    Systems::Get<SaveSystem>()->SaveToPersistentLocation();
    Relaunch();
    EXPECT_TRUE(settings()->UseDeviceTime());
    EXPECT_EQ(settings()->TimeServerOffsetInSeconds(), -3600);
}

}  // namespace
