/*
 * Checks what a company's save holds, what a later launch restores from it and how much absence
 * that launch pays for. The tests play a company, save it, write the store out, relaunch and load
 * again, then compare cash, levels or the stored text. Expected pay is seconds * 60 / 4, because a
 * staffed company earns 60 a second and time away pays a quarter of that. The tolerance of 30 is
 * thus two seconds of such pay.
 */
#include <nlohmann/json.hpp>

#include "CompanyFixture.h"
#include "economy/company/CompanySaveDocument.h"
#include "economy/company/PartialCompanyJson.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/managers/ManagersCollection.h"
#include "engine/storage/KeyValueStore.h"
#include "save/SaveSystem.h"

namespace {

class CompanySaveTest : public CompanyFixture {
protected:
    static SaveSystem& Saves() { return *Systems::Get<SaveSystem>(); }
    static std::string Stored(PrefsKeysEnum key = PrefsKeysEnum::CompanyMain) { return Saves().GetString(key); }
    static bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

    // The economy stays paused, so that frames change nothing.
    void LoadPaused() {
        // The pause has to come before Load(), which already runs frames while it waits for its
        // task.
        Sites().SetPause(true);
        Load();
    }
    void SaveAndRelaunch() {
        // The save must be finished before the store is written out, or the write could miss the
        // new document.
        Finish(Sites().Save());
        ASSERT_TRUE(Saves().SaveToPersistentLocation());
        Relaunch();
    }
    // A launch at that many seconds after the start's clock: the cash it pays as time away, then it plays that long
    // and saves.
    double LaunchAt(double at, double playedSeconds) {
        // The clock is set before the relaunch, since it is the next launch that starts from it.
        options.startTime = StartTime + at;
        Relaunch();
        LoadPaused();
        const double before = Cash();
        Sites().GrantUserOfflineGain(false);
        // Measured as a difference, because the company opens with the cash it was saved with, and
        // before the play, so that playing cannot add to it.
        const double paid = Cash() - before;
        RunSeconds(playedSeconds);
        Finish(Sites().Save());
        EXPECT_TRUE(Saves().SaveToPersistentLocation());
        return paid;
    }
};

TEST_F(CompanySaveTest, RestoresEverythingItStores) {
    LoadPaused();
    Sites().IncreasePrestige(false);
    TestCompany::Staff(Company());
    Simulate(7.25);
    const ManagerId manager{Line(2).ManageableID(), ManagerBonusType::ProductionBoost};
    Company().PlayerCollectibles().AddManagerCard(manager, ManagerRarity::Common, 6);
    Company().GetConfigById(manager)->Level = 2;
    Line(4).SetLevel(9, 1);
    Line(4).UpgradeAmountStep().SetValue(2);
    Site().GetAssemblyCrane().WarehouseCargo.SetValue(77.5);
    Company().GainResearchPoints(12, GainType::Earned);
    Company().GainTrophies(3);
    Company().RenewBooster();
    // Four decimals go in so that the rounding shows: the text holds 1234.57, and that is also the
    // cash after the restore.
    Company().SoftCurrency.SetValue(1234.5678);
    // Kept as a plain number, because the accessors reach the newly loaded company once the game
    // has been relaunched.
    const double vault = Vault(5);

    SaveAndRelaunch();
    const std::string stored = Stored();
    LoadPaused();

    EXPECT_TRUE(Has(stored, R"("SoftCurrency":1234.57,)")) << stored;
    EXPECT_TRUE(Has(stored, R"("mgr":{"mgrs":[{"type":1,"lvl":2}]})"));
    EXPECT_TRUE(Has(stored, R"({"Key":{"aId":{"c":"Test","s":2,"fIdx":0,"aType":0,"lIdx":2},"bType":1},"Value":6})"));
    // Capturing the restored company has to give the stored text again, character for character.
    // This also covers stored fields that have no check of their own below.
    EXPECT_EQ(SavedJson::Write(CompanySaveDocument::Capture(Company())), stored);

    EXPECT_EQ(Company().PrestigeLevel(), 2);
    EXPECT_EQ(Cash(), 1234.57);
    EXPECT_EQ(Company().ResearchPoints.Value(), 12);
    EXPECT_EQ(Company().Trophies.Value(), 3);
    EXPECT_EQ(Site().GetNumUnlockedLines(), 6);
    EXPECT_EQ(Line(4).Level().Value(), 9);
    EXPECT_EQ(Line(4).UpgradeAmountStep().Value(), 2);
    EXPECT_EQ(Vault(5), vault);
    EXPECT_FLOAT_EQ(Line(5).Progress(), 0.75f);
    EXPECT_EQ(Line(5).RealIncomePerSecond.Value(), 20);
    EXPECT_EQ(Site().GetAssemblyCrane().WarehouseCargo.Value(), 77.5);
    EXPECT_EQ(Site().GetBonusAssemblyTrains().back()->Level().Value(), TestCompany::StaffedLevel);
    EXPECT_TRUE(Company().PlayerCollectibles().HasUpgradeCardNotification(manager));
    EXPECT_EQ(PartialCompanyJson::Parse(stored).value().PrestigeLevel(), 2);
}

TEST_F(CompanySaveTest, StoresTheMomentOfTheCallAndPaysFromThenOn) {
    LoadPaused();
    TestCompany::Staff(Company());
    const Task<> saving = Sites().Save();
    // The billion arrives after Save() was called but before the task is waited for. The expected
    // cash of 100 + 1000 * 60 / 4 = 15,100 has no room for it, so a document captured late would
    // fail the test.
    Company().GainSoftCurrency(1e9);
    Finish(saving);
    ASSERT_TRUE(Saves().SaveToPersistentLocation());

    options.startTime = StartTime + 1000;
    Relaunch();
    LoadPaused();
    Sites().GrantUserOfflineGain(false);

    EXPECT_NEAR(Cash(), 100 + 1000 * 60 / 4, 30);
}

TEST_F(CompanySaveTest, ASavesTimeNeverGoesBackAndWhatALaunchOnAClockBehindPlayedIsNotPaidAgain) {
    LoadPaused();
    TestCompany::Staff(Company());
    Finish(Sites().Save());
    ASSERT_TRUE(Saves().SaveToPersistentLocation());
    // Launches after the first save: 1000 s on, then on a clock three hours behind that one, played for ten
    // minutes, then on the right clock two minutes after that play. Each is paid the time since the latest that a
    // launch has seen, and no time that a launch has played.
    struct Launch {
        double at;
        double playedSeconds;
        double paidSeconds;
    };
    // On its own clock the second launch runs from -9800 to -9200 seconds. Its save must still
    // stand at 1000 + 600 = 1600, the latest time seen plus the time played, so the third launch
    // at 1720 is paid 120 seconds, which is 1800 in cash.
    for (const auto& [at, playedSeconds, paidSeconds] :
         {Launch{1000, 0, 1000}, Launch{1000 - 3 * 3600, 600, 0}, Launch{1000 + 600 + 120, 0, 120}}) {
        EXPECT_NEAR(LaunchAt(at, playedSeconds), paidSeconds * 60 / 4, 30)
            << "the launch " << at << " s after the first save";
    }
}

TEST_F(CompanySaveTest, AnHourThatTheClockRanAheadIsPaidOnceAndTakenBackFromTheAbsencesAfterIt) {
    constexpr double Hour = 3600;
    LoadPaused();
    TestCompany::Staff(Company());
    Finish(Sites().Save());
    ASSERT_TRUE(Saves().SaveToPersistentLocation());
    // Each launch comes that long after the last one ended, its clock that far off the right time, and plays on. The
    // one an hour ahead is paid that hour at once; the right clock's absences pay nothing until they have made up
    // for it, so that the run pays its absences and no more.
    struct Launch {
        double off;
        double absence;
        double played;
        double paidSeconds;
    };
    double real = 0;
    int launch = 0;
    for (const auto& [off, absence, played, paidSeconds] :
         {Launch{Hour, 600, 600, 600 + Hour}, Launch{0, 600, 300, 0}, Launch{0, 900, 0, 0},
          Launch{0, 3000, 0, 600 + 900 + 3000 - Hour}}) {
        // Real time moves by the absence before a launch and by the play after it. The first
        // launch comes at 600 + 3600 = 4200 and its save stands at 4800; the second adds its 300
        // played, making 5100. The third, at 3000, is still behind that and gets nothing, and the
        // last, at 6000, is paid 900. Together that is 4200 + 900 = 5100 seconds, the sum of the
        // four absences.
        real += absence;
        EXPECT_NEAR(LaunchAt(real + off, played), paidSeconds * 60 / 4, 30) << "launch " << ++launch;
        real += played;
    }
}

TEST_F(CompanySaveTest, ASaveOfAnotherDeviceStillPlayingItPaysNoTimeAwayUntilThatOneIsOverdue) {
    // A device that plays on says that it will have saved again within six minutes; one that stops says nothing.
    struct Case {
        const char* what;
        bool anotherDevice;
        bool playsOn;
        double at;
        double paidSeconds;
    };
    // The limit of 360 seconds lies between the two times of a device that plays on: at 200 its
    // next save is not due yet, at 400 it is. Once overdue, the whole 400 seconds are paid and not
    // just the 40 beyond the limit.
    const Case cases[] = {
        {"another device, playing on", true, true, 200, 0},
        {"another device, overdue with its next save", true, true, 400, 400},
        {"another device, saved as it stopped", true, false, 200, 200},
        {"this device, killed while playing on", false, true, 200, 200},
    };
    for (const Case& each : cases) {
        options.startTime = StartTime;
        Relaunch();
        LoadPaused();
        TestCompany::Staff(Company());
        // Set before the save, because the document carries this promise; nullopt stands for a
        // device that has stopped.
        Company().PlaysOnFor(each.playsOn ? std::optional(TimeSpan::FromSeconds(360)) : std::nullopt);
        Finish(Sites().Save());
        if (each.anotherDevice) {
            // The stored document is given a foreign device id by hand, before the store is
            // written out, so that the next launch takes it for a save made elsewhere.
            nlohmann::json document = nlohmann::json::parse(Stored());
            document["_savedOn"] = "0123456789abcdef";
            Saves().SaveString(PrefsKeysEnum::CompanyMain, PrefsTypeEnum::ProductionSite, document.dump());
        }
        ASSERT_TRUE(Saves().SaveToPersistentLocation());

        options.startTime = StartTime + each.at;
        Relaunch();
        LoadPaused();
        // The cases share one test, so pay is measured from the cash this launch opened with.
        const double before = Cash();
        Sites().GrantUserOfflineGain(false);
        EXPECT_NEAR(Cash() - before, each.paidSeconds * 60 / 4, 30) << each.what;
    }
}

TEST_F(CompanySaveTest, TemplateThatGainedALineAndASiteLoadsAnOldSave) {
    LoadPaused();
    TestCompany::Staff(Company());
    Line(5).SetLevel(7, 1);
    // Saved in the middle of its unlocking, this line is among the six that count as unlocked
    // after the load.
    Line(2).SetStatusInstant(LockStatus::DuringUnlock, false);
    SaveAndRelaunch();

    // The first island grows from three lines to four, so the line at index 3 moves there from the
    // second island. Levels follow a line's index within the site and not its island: index 5
    // keeps level 7, and index 6 is the new one, ready to be unlocked at level 0.
    recipe.linesPerIsland = {4, 3};
    recipe.sites = 2;
    LoadPaused();

    EXPECT_EQ(Site().GetNumUnlockedLines(), 6);
    EXPECT_EQ(Line(5).Level().Value(), 7);
    EXPECT_EQ(Line(6).GetStatus(), LockStatus::UnlockPossible);
    EXPECT_EQ(Line(6).Level().Value(), 0);
    EXPECT_EQ(Site(1).GetNumUnlockedLines(), 0);
}

TEST_F(CompanySaveTest, AmountsRoundToEvenAndSurviveOverflow) {
    using Amount = CompanySaveDocument::Amount;
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // Both 2.125 and 2.375 are exact in binary and so are true ties, which go to the even digit:
    // 2.12 and 2.38. Scaling 1e308 by 100 would overflow to infinity, yet it must come back as it
    // was. JSON has no number for infinity, but it has to survive as well, while NaN is read as 0.
    const std::pair<double, double> cases[] = {
        {2.125, 2.12}, {2.375, 2.38}, {1e308, 1e308}, {Infinity, Infinity}, {NAN, 0}};
    for (const auto& [amount, expected] : cases) {
        CompanySaveDocument read;
        read.Read(SavedJson::Write(CompanySaveDocument{.softCurrency = Amount{amount}}));
        EXPECT_EQ(read.softCurrency.value.mainValue, expected) << amount;
    }
}

TEST_F(CompanySaveTest, UnreadableDocumentChangesNothingAndIsKept) {
    // Left open on purpose, this start holds a valid rank and a line with a level. If a load
    // applied it before reaching the damage that follows, the rank and the unlocked lines checked
    // below would give that away.
    const std::string good = R"({"sites":[{"islands":[{"lines":[{"l":3,"lvl":4}]}]}],"prestigeIdx":1,)";
    const std::string card = R"({"Key":{"aId":{"c":"Test"},"bType":1},"Value":1})";
    const std::string damaged[] = {
        "garbage",
        "[1]",
        good,
        good + R"("SoftCurrency":"lots"})",
        good + R"("booster":7})",
        good + R"("PlayerCollectibles":{"cards":[)" + card + "," + card + "]}}",
        R"({"prestigeIdx":-4})",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        Relaunch();
        Saves().SaveSerialized(PrefsKeysEnum::CompanyMain, PrefsTypeEnum::ProductionSite, text);
        LoadPaused();
        // One damaged document reports one error, and the company then starts as a new game: rank
        // 1, no lines and 100 in cash.
        EXPECT_EQ(TakeErrors().size(), 1u);
        EXPECT_EQ(Company().PrestigeLevel(), 1);
        EXPECT_EQ(Site().GetNumUnlockedLines(), 0);
        EXPECT_EQ(Cash(), 100);
        EXPECT_FALSE(PartialCompanyJson::Parse(text));

        SaveAndRelaunch();
        // The new game's save has taken the document's place by now, so the damaged text must be
        // found under a key of its own, unchanged.
        EXPECT_EQ(Engine::Get<KeyValueStore>().GetString(Saves().UnreadableCopyKey(PrefsKeysEnum::CompanyMain)), text);
    }
}

TEST_F(CompanySaveTest, GoldAndLineBoostersHaveDocumentsOfTheirOwn) {
    LoadPaused();
    GameSettings::GetSetting<PlayerInventory>()->GainHardCurrency(250, GainType::Earned);
    Line(1).RenewBooster();
    Line(2).GetBooster()->SetPermanentState(true);
    // The inventory and the boosters are saved by their own calls, and saving the company does not
    // stand in for them. The relaunch below then writes the store out with their documents in it.
    Finish(GameSettings::GetSetting<PlayerInventory>()->SaveData());
    Finish(GameSettings::GetSetting<BoosterSettings>()->SaveData());
    SaveAndRelaunch();

    // Both settings are read back before the company is loaded, so its lines find their boosters
    // already there.
    GameSettings::GetSetting<PlayerInventory>()->LoadData();
    GameSettings::GetSetting<BoosterSettings>()->LoadData();
    LoadPaused();

    EXPECT_EQ(Stored(PrefsKeysEnum::PlayerInventory),
              R"({"HardCurrency":{"value":250},"GrantedPurchases":[],"PaidPurchases":[],"OwedPurchases":[]})");
    EXPECT_TRUE(
        Has(Stored(PrefsKeysEnum::LineBoostersData),
            R"({"key":"Category0Id1","booster":{"remaining":{"value":1800.0},"boostertype":0,"multiplier":2,)"));
    EXPECT_EQ(GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value(), 250);
    // An untouched line multiplies by 1, a renewed booster by 2 with 1800 seconds left, and a
    // permanent one by 3.
    EXPECT_EQ(Line(0).LineBoosterMultiplier(), 1);
    EXPECT_EQ(Line(1).LineBoosterMultiplier(), 2);
    EXPECT_EQ(Line(2).LineBoosterMultiplier(), 3);
}

// A phone that was started and ended before the player did anything holds no progress to ask about; any of these
// plays, stored, is progress.
TEST_F(CompanySaveTest, ACompanyIsUntouchedUntilThePlayerMakesSomethingOfIt) {
    LoadPaused();
    Finish(Sites().Save());
    const nlohmann::json fresh = nlohmann::json::parse(Stored());
    ASSERT_TRUE(PartialCompanyJson::IsUntouched(fresh.dump())) << "as a new game starts it";

    using Json = nlohmann::json;
    // Each play changes one value in a copy of the fresh save, so a failure names the very field
    // that was overlooked. The non-const operator[] adds a key that is absent, so a change also
    // holds for a value the save leaves out.
    const std::pair<std::string, std::function<void(Json&)>> plays[] = {
        {"the rank", [](Json& company) { company["prestigeIdx"] = 1; }},
        {"a stage bought", [](Json& company) { company["sites"][0]["islands"][0]["lines"][0]["lvl"] = 1; }},
        {"a stage's upgrade", [](Json& company) { company["sites"][0]["islands"][0]["lines"][0]["upgrades"] = 1; }},
        {"the waiters' level", [](Json& company) { company["sites"][0]["train"]["lvl"] = 2; }},
        {"a manager", [](Json& company) { company["sites"][0]["mgr"]["mgrs"][0]["lvl"] = 1; }},
        {"research", [](Json& company) { company["ResearchPoints"] = 5; }},
    };
    for (const auto& [play, change] : plays) {
        Json company = fresh;
        change(company);
        EXPECT_FALSE(PartialCompanyJson::IsUntouched(company.dump())) << play;
    }
    // The live company is still as it started, since the plays above changed copies of its
    // document. The card is therefore the one difference in this save.
    Company().PlayerCollectibles().AddManagerCard({Line(1).ManageableID(), ManagerBonusType::ProductionBoost},
                                                  ManagerRarity::Common, 1);
    Finish(Sites().Save());
    EXPECT_FALSE(PartialCompanyJson::IsUntouched(Stored())) << "a manager's card";
    // Text that is no company counts as progress, so nobody may take it for an empty game and drop
    // it.
    EXPECT_FALSE(PartialCompanyJson::IsUntouched("not a company"));
    EXPECT_FALSE(PartialCompanyJson::IsUntouched(""));
}

}  // namespace
