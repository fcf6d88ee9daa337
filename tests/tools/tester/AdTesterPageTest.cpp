/*
 * Works the tester's page of ad units in a launched game by finding elements by title or label,
 * clicking them and reading back the texts they show. The fixture fills the page anew for each
 * test, and Unit opens one section and hands out its content, in which the other helpers look for
 * buttons, status and log. What a click sets off arrives as log lines while game->Wait lets time
 * pass, so a check on an answer needs a wait before it. The last two tests build a log and a unit
 * tester directly with the same factory.
 */
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/ads/AdResults.h"
#include "sdk/ads/IAdvertisementsService.h"
#include "sdk/core/Core.h"
#include "support/game/LaunchFixture.h"
#include "tools/adtester/AdUnitTesterParts.h"
#include "tools/adtester/AdvertisementsFoldout.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/elements/Foldout.h"

using namespace Helvanta::Advertisements;
using Helvanta::TesterGUI::ElementFactory;
using Helvanta::TesterGUI::Foldout;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

std::vector<std::string> Texts(const SceneObject& element) {
    std::vector<std::string> texts;
    for (const Ref<Text>& text : element.GetComponentsInChildren<Text>(true)) texts.emplace_back(text->GetText());
    return texts;
}

// Finds the first foldout with exactly this title, at any depth, or null. A partial match would
// not do, as "Rewarded" is also the end of "Controller Status Rewarded".
Ref<Foldout> Section(const SceneObject& root, std::string_view title) {
    for (const Ref<Foldout>& foldout : root.GetComponentsInChildren<Foldout>(true))
        if (foldout->Title() == title) return foldout;
    return nullptr;
}

// A button is known by the text below its node; one without a text is passed over. The result is
// null if no label matches.
Ref<Button> ButtonOf(const SceneObject& root, std::string_view label) {
    for (const Ref<Button>& button : root.GetComponentsInChildren<Button>(true)) {
        const Ref<Text> text = button->Node().GetComponentInChildren<Text>(true);
        if (text && text->GetText() == label) return button;
    }
    return nullptr;
}

// The node must carry a CanvasGroup, as the result of the lookup is used unchecked.
float Opacity(const SceneObject& node) { return node.GetComponent<CanvasGroup>()->Alpha(); }

// The tester's page of ad units, as the panel fills it, in the running game.
class AdTesterPageTest : public LaunchFixture {
protected:
    AdTesterPageTest() {
        options.tester = true;
        LaunchToReady();
        game->Run("key F12");
        // The factory is made in the argument and stays in its member, since the tests go on using
        // its content and build further elements with it.
        page.emplace().FillContent(factory.emplace());
        // The ads load meanwhile.
        game->Wait(1);
    }

    // Opened, as the tester taps it.
    SceneObject& Unit(std::string_view name) {
        const Ref<Foldout> unit = Section(factory->Content(), name);
        // GoogleTest's fatal assertions work only in functions that return void, so a missing
        // section ends the test with an exception.
        if (!unit) throw std::runtime_error("no section " + std::string(name));
        unit->SetValue(true);
        return unit->Content();
    }
    // Looked up by the start of the title, because the number after it changes with the lines
    // logged.
    static Ref<Foldout> LogOf(const SceneObject& unit) {
        for (const Ref<Foldout>& foldout : unit.GetComponentsInChildren<Foldout>(true))
            if (foldout->Title().starts_with("Logs (")) return foldout;
        return nullptr;
    }
    static std::vector<std::string> Lines(const SceneObject& unit) { return Texts(LogOf(unit)->Content()); }
    static Ref<AdUnitController> Controller(std::string_view type) {
        return Core::GetService<IAdvertisementsService>()->GetAdUnitController(type);
    }

    // Made once the game runs.
    std::optional<ElementFactory> factory;
    // Declared after the factory and therefore destroyed before it.
    std::optional<AdvertisementsFoldout> page;
};

TEST_F(AdTesterPageTest, EveryUnitIsDrivenByHandAndOnlyTheBannerHidesAndHasNoStatus) {
    EXPECT_THAT(Texts(factory->Content()), Contains("Available ad units:"));
    struct Case {
        std::string unit;
        bool autoPrepare, banner;
    };
    for (const Case& c :
         {Case{"Interstitial", true, false}, Case{"Rewarded", true, false}, Case{"Banner", false, true}}) {
        SCOPED_TRACE(c.unit);
        const SceneObject& unit = Unit(c.unit);
        ASSERT_TRUE(ButtonOf(unit, "Show()"));
        const Ref<Button> prepare = ButtonOf(unit, "Prepare()");
        ASSERT_TRUE(prepare);
        // An undimmed button may have no CanvasGroup at all, which counts as full opacity. The 0.8
        // of a unit that prepares itself is only a look: a later test still clicks Prepare() on
        // such a unit.
        const Ref<CanvasGroup> faded = prepare->Node().GetComponent<CanvasGroup>();
        EXPECT_EQ(faded ? faded->Alpha() : 1.0f, c.autoPrepare ? 0.8f : 1.0f);
        EXPECT_THAT(Texts(unit), Contains(std::string("Auto prepare: ") + (c.autoPrepare ? "Enabled" : "Disabled")));
        // The banner flag stands for the presence of both buttons and, turned round, for that of
        // the status section.
        EXPECT_EQ(ButtonOf(unit, "Hide()") != nullptr, c.banner);
        EXPECT_EQ(ButtonOf(unit, "Destroy()") != nullptr, c.banner);
        EXPECT_EQ(Section(unit, "Controller Status " + c.unit) != nullptr, !c.banner);
        EXPECT_EQ(LogOf(unit)->Title(), "Logs (0)");
    }
}

TEST_F(AdTesterPageTest, AShowFromThePageIsLoggedAsSentAndEachAnswerAsIncoming) {
    const SceneObject& unit = Unit("Rewarded");
    ButtonOf(unit, "Show()")->Click();
    // The wait has to cover the whole ad, from its opening to its result, because the lines
    // checked below include both.
    game->Wait(3);

    const std::vector<std::string> lines = Lines(unit);
    EXPECT_THAT(lines, Contains(EndsWith("→ Called: Show(OnShowResult,\"default\");")));
    EXPECT_THAT(lines, Contains(EndsWith("← WillShow event")));
    EXPECT_THAT(lines, Contains(EndsWith("← Showing event")));
    EXPECT_THAT(lines, Contains(HasSubstr("← Finished Success:True Rewarded:True Clicked:False \n")));
    // The time taken differs from run to run, so only its form with two decimals is checked.
    EXPECT_THAT(lines, Contains(testing::ContainsRegex(
                           "← ShowResult Callback: Rewarded WasRewarded:True Result: .*WasSuccess: True.* "
                           "\\(t=[0-9]+\\.[0-9][0-9]s\\)$")));
    // The foldout is kept for the rest of the test, as its title is rewritten while the object
    // stays the same.
    const Ref<Foldout> log = LogOf(unit);
    const std::string header = "Logs (" + std::to_string(lines.size()) + ")";
    EXPECT_EQ(log->Title(), header);

    // Clearing empties the log and keeps counting.
    ButtonOf(unit, "Clear")->Click();
    EXPECT_TRUE(Lines(unit).empty());
    // With six lines logged, for example, the title still reads "Logs (6)" after clearing, and two
    // more lines make it "Logs (8)".
    EXPECT_EQ(log->Title(), header);
    ButtonOf(unit, "Prepare()")->Click();
    game->Wait(1);
    const std::vector<std::string> after = Lines(unit);
    ASSERT_FALSE(after.empty());
    // The log was emptied just before the click, so the call itself must be its first line.
    EXPECT_THAT(after.front(), EndsWith("→ Called: .Prepare(OnPrepare,\"default\");"));
    EXPECT_THAT(after, Contains(testing::ContainsRegex("← PrepareResult Callback for Rewarded Ready : True \\(t=")));
    EXPECT_EQ(log->Title(), "Logs (" + std::to_string(lines.size() + after.size()) + ")");
}

TEST_F(AdTesterPageTest, TheStatusShowsTheActiveProviderOnlyWhileItIsOpen) {
    const SceneObject& unit = Unit("Rewarded");
    const Ref<Foldout> status = Section(unit, "Controller Status Rewarded");
    const Ref<AdUnitController> controller = Controller(AdResultTypes::Rewarded);
    // Has to hold before the next statement, which reads the provider's class name.
    ASSERT_TRUE(controller->CurrentProvider());
    const std::string active =
        AdUnitControllerStatus::ProviderDisplayName(controller->CurrentProvider()->ClassName(), "Rewarded");
    // The ad type and the ending "Provider" are cut from the class name; the next line shows the
    // same for a result type, which loses its leading "I" and the ending "AdResult".
    EXPECT_EQ(AdUnitControllerStatus::ProviderDisplayName("AlMaxRewardedProvider", "Rewarded"), "AlMax");
    EXPECT_EQ(AdUnitControllerStatus::AdUnitName("IRewardedAdResult"), "Rewarded");

    // Closed, it is not refreshed.
    game->Wait(0.3);
    // The same wait is enough once the foldout is open, so the text is missing here because it is
    // closed and not for lack of time.
    EXPECT_THAT(Texts(status->Content()), testing::Not(Contains(StartsWith("Active provider"))));

    status->SetValue(true);
    game->Wait(0.3);
    const std::vector<std::string> texts = Texts(status->Content());
    EXPECT_THAT(texts, Contains("Active provider: [" + active + "]\n[Ready:True] [State:Ready]"));
    for (const ProviderPtr& provider : controller->Providers()) {
        const std::string name = AdUnitControllerStatus::ProviderDisplayName(provider->ClassName(), "Rewarded");
        EXPECT_THAT(texts, Contains(name));
        for (const Ref<Text>& label : status->Content().GetComponentsInChildren<Text>(true)) {
            if (label->GetText() != name) continue;
            const Ref<Image> background = label->Node().GetComponent<Image>();
            // Only the active provider's name has a visible background; for the others a missing
            // image and a fully transparent one are equally good.
            EXPECT_EQ(background ? background->GetColor().a : 0.0f, name == active ? 0.8f : 0.0f) << name;
        }
    }
    EXPECT_THAT(texts, Contains(fmt::format("   Status: [{}]\n   [Ready:{}]",
                                            Enum::Name(controller->CurrentProvider()->State()), "True")));
}

TEST_F(AdTesterPageTest, TheLogFadesBackAfterEachLineAndFollowsItsFoldoutOnceToggled) {
    const Ref<Foldout> parent = factory->GetSubFoldout("Parent");
    AdUnitControllerLogFoldout log(*factory, parent, true, Controller(AdResultTypes::Interstitial));
    EXPECT_EQ(Opacity(log.Root()->Node()), AdUnitControllerLogFoldout::MinimumLogOpacity);

    // Kept from the start, though its foldout is closed.
    log.Log("one");
    game->Wait(0.2);
    const float faded = Opacity(log.Root()->Node());
    // A new line sets the opacity to 1, from which it falls by LogFadeSpeed each second. The
    // tolerance allows for time passing in whole frames.
    EXPECT_NEAR(faded, 1 - 0.2f * AdUnitControllerLogFoldout::LogFadeSpeed, 0.05f);
    log.Log("two");
    game->Wait(0.05);
    // Only 0.05 seconds into the new fade, the log must be brighter than it was 0.2 seconds into
    // the first.
    EXPECT_GT(Opacity(log.Root()->Node()), faded) << "a new line starts the fade over";
    game->Wait(0.6);
    // The fade ends exactly on the minimum, which is why equality can be asked for.
    EXPECT_EQ(Opacity(log.Root()->Node()), AdUnitControllerLogFoldout::MinimumLogOpacity);

    // Once the parent has been opened and closed, lines arriving while it is closed are dropped:
    // the count stays at 2 below and goes to 3, not 4, with the next line after reopening.
    parent->SetValue(true);
    parent->SetValue(false);
    log.Log("while closed");
    EXPECT_EQ(log.LogCount(), 2);
    parent->SetValue(true);
    log.Log("three");
    EXPECT_EQ(log.LogCount(), 3);
    EXPECT_EQ(log.Root()->Title(), "Logs (3)");
}

TEST_F(AdTesterPageTest, AUnitWithoutAControllerSaysSoAndItsButtonsDoNothing) {
    std::vector<std::string> errors;
    // Listening begins before the tester is made, so that an error logged during its construction
    // is caught too.
    const Subscription listening = EngineLog::Listen([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    TesterGUIAdUnitTester missing(*factory, "Nothing", "INothingAdResult");
    game->Wait(0.1);
    EXPECT_THAT(errors, Contains(HasSubstr("[TesterGUIAdUnitTester:INothingAdResult] Controller was not returned")));

    const SceneObject& unit = missing.GetVisualElement();
    EXPECT_EQ(&missing.GetVisualElement(), &unit) << "built once";
    // With no controller to call, the clicks must neither fail nor leave a line in the log.
    ButtonOf(unit, "Show()")->Click();
    ButtonOf(unit, "Prepare()")->Click();
    EXPECT_EQ(LogOf(unit)->Title(), "Logs (0)");
}

}  // namespace
