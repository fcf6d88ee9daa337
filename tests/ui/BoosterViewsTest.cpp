/*
 * Builds small screens out of markup strings, gives the booster view on them a booster with a
 * chosen time left, and compares what then shows: the time text or the state of the lamps. Show
 * must run first, since Bind and Lamps read the screen that it leaves in the fixture. The last
 * test works on a whole HUD instead and counts button taps across a switch of booster version.
 */
#include <gmock/gmock.h>

#include "app/Game.h"
#include "config/variants/BoosterVersionSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "support/SystemsFixture.h"
#include "ui/hud/boosters/ActiveBoosterViewLights.h"
#include "ui/hud/bottom/BottomHud.h"

namespace {

using testing::HasSubstr;

class BoosterViewsTest : public SystemsFixture {
protected:
    BoosterViewsTest() : SystemsFixture(&Game::RegisterTypes) {
        WriteSetting<BoosterSettings>(R"({"defaultGlobalMode": "New", "globalConfigData": {"levels": [
            {"addTime": 30, "multiplier": 2}, {"addTime": 60, "multiplier": 3}, {"addTime": 1800, "multiplier": 4}]},
            "defaultGlobalConfigData": {"levels": [{"addTime": 30, "multiplier": 2}]}})");
    }

    // Replaces the screen of an earlier call, so a view that Bind returned for that one must not
    // be used afterwards.
    void Show(const std::string& markup) {
        // A template is read only once, so each gets a name of its own.
        const std::string name = "Screen" + std::to_string(++screens);
        WriteContent(name + ".xml", "<node anchor='Center'><Canvas/>" + markup + "</node>");
        screen = Template<>(name).Instantiate();
    }
    // The first view found is dereferenced unchecked, so the markup must hold one. The time is set
    // before the bonus time is asked for, and frames run so that the view can catch up.
    AActiveBoosterView& Bind(float minutesLeft) {
        AActiveBoosterView& view = *screen->GetComponentInChildren<AActiveBoosterView>();
        booster.SetBoosterRemainingSeconds(minutesLeft * 60);
        view.SetBooster(booster, booster.MaxVideoAdBonusTime());
        RunFrames();
        return view;
    }
    // Lit, blinking and dark.
    std::string Lamps() const {
        std::string lamps;
        // Alpha counts only for a lamp that is not on, so '#' wins over '*'.
        for (const auto& lamp : screen->GetComponentsInChildren<AdBoostPopupLight>())
            lamps += lamp->IsOn() ? '#' : lamp->GetComponent<Image>()->Alpha() > 0 ? '*' : '.';
        return lamps;
    }

    // Declared before the screen and so destroyed after it.
    Booster booster;
    Ref<SceneObject> screen;
    int screens = 0;
};

TEST_F(BoosterViewsTest, TimeLeftCountsHoursBeyondADay) {
    // The first string lands right behind the '<', so it can carry attributes along with the tag.
    const std::pair<std::string, std::string> cases[] = {
        {"ActiveBoosterViewLights", "25:05:00"},
        {"LurvanActiveBoosterViewLights", "25h 5m 0s"},
        {"ActiveBoosterViewLineBoostC timeBonusText='#Other'", "25:05:00"},
        {"LurvanActiveBoosterViewLineBoostA timeBonusText='#Other'", "25h 5m 0s"},
        {"ActiveBoosterViewHud", "25h 5m 0s"}};
    for (const auto& [view, text] : cases) {
        Show("<" + view + " remainingTimeLabel='#Time'/><label name='Time'/><label name='Other'/>");
        // 1505 minutes, or 90300 seconds; a clock that dropped whole days would read 1:05:00.
        Bind(25 * 60 + 5);
        EXPECT_THAT(screen->FindDescendant("Time")->GetComponent<Text>()->GetText(), HasSubstr(text)) << view;
    }
}

// A booster at rest reads as a clock at zero, in its own words: the lamps' popup and a stage's boost alike, and the
// club's own views in the hours, minutes and seconds that they write a running boost in.
TEST_F(BoosterViewsTest, AnIdleBoosterReadsZeroTime) {
    const std::pair<std::string, std::string> cases[] = {
        {"ActiveBoosterViewLights", "0:00:00"},
        {"LurvanActiveBoosterViewLights", "0h 0m 0s"},
        {"ActiveBoosterViewLineBoostC timeBonusText='#Other'", "0:00:00"},
        {"LurvanActiveBoosterViewLineBoostA timeBonusText='#Other'", "0h 0m 0s"},
        {"LurvanActiveBooster", "0h 0m 0s"}};
    for (const auto& [view, text] : cases) {
        Show("<" + view + " remainingTimeLabel='#Time'/><label name='Time'/><label name='Other'/>");
        Bind(0);
        EXPECT_THAT(screen->FindDescendant("Time")->GetComponent<Text>()->GetText(), HasSubstr(text)) << view;
    }
}

TEST_F(BoosterViewsTest, LampsShowTheTimeLeftAndThoseOfTheNextVideoLightUpWhenItIsWatched) {
    // Lamps are named by group and number: lamp 5 is Lamp1_5, which the second item's pattern
    // #Lamp1* picks up. That makes three levels of four lamps.
    Show(R"(<ActiveBoosterViewLights>
              <lightsController lightRenewSound="boost_light_renew" lightsOnSound="boost_lights_on" lightsOffSound="boost_lights_off">
                <entries><repeat count="3"><item lights="#Lamp{i}*" levelText="#Label" timeBonusText="#Label"/></repeat></entries>
              </lightsController>
            </ActiveBoosterViewLights>
            <label/>
            <repeat count="12"><icon name="Lamp{floor(i / 4)}_{i}" sprite="star"><AdBoostPopupLight onImage="#" container="#"/></icon></repeat>)");
    auto& view = dynamic_cast<ActiveBoosterViewLights&>(Bind(0));
    view.StartBlinkingAnimationCoroutine();
    RunFrames(3);
    EXPECT_EQ(Lamps(), "****........");
    // 15 minutes are half of the first level's 30, so two of its four lamps are lit. The screen is
    // the same, so the blinking is not started again.
    Bind(15);
    EXPECT_EQ(Lamps(), "##******....");

    // Both the event and the renewal come before the next frame runs.
    EventsManager::SendEvent<SuccessRenewBoosterGameEvent>();
    booster.RenewBooster();
    RunFrames(2);
    EXPECT_EQ(Lamps(), "##*.........");
    RunFrames(120);
    // The last four lamps are left out of the comparison.
    EXPECT_EQ(Lamps().substr(0, 8), "########");
}

TEST_F(BoosterViewsTest, AfterAVersionSwitchTheHudListensToTheButtonOnShow) {
    Show(R"(<use src="windows/hud/LurvanBottomHud">
              <edit name="OldBooster"><Button/><BlinkingActiveBoosterViewHud selectButton="#"/></edit>
            </use>)");
    BottomHud& hud = *screen->GetComponentInChildren<BottomHud>();
    hud.SetActiveBooster(booster, booster.MaxVideoAdBonusTime(), 0);
    hud.Show(false);
    int taps = 0;
    const Subscription counting = hud.TapPlayAd.Subscribe([&] { ++taps; });
    // Kept from before the switch, so that it can still be clicked once the HUD shows another
    // view.
    const Ref<Button> before = hud.BoosterView().SelectButton();

    Systems::Get<BoosterVersionSystem>()->SwitchBoosterVersion(BoosterVersion::Old);
    hud.SetActiveBooster(booster, booster.MaxVideoAdBonusTime(), 0);
    before->Click();
    EXPECT_EQ(taps, 0);
    hud.BoosterView().SelectButton()->Click();
    EXPECT_EQ(taps, 1);
}

}  // namespace
