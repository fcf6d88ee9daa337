/*
 * Plays conflict reports of two containers through their controllers and checks how the shared
 * conflict controller combines them. A container announces a check, reports its conflict and ends
 * the check; the handover waits until the last open check has ended. Choosing a side then runs the
 * actions given with the reports, and one combined status goes out once both containers have
 * reported their end.
 */
#include "sdk/data/DataFixture.h"
#include "sdk/data/conflicts/DataConflictController.h"
#include "sdk/data/containers/DataContainerControllers.h"

using namespace Helvanta;
using namespace Helvanta::Data;
using testing::ElementsAre;

// Two containers whose providers report conflicts, played through the controllers' events.
class DataConflictTest : public DataFixture {
protected:
    DataConflictTest() {
        for (const auto& [key, id] : {std::pair{"A", "1"}, {"B", "2"}}) {
            node.dataContainers.push_back({.key = key, .initializeAutomatically = false, .uniqueDataIdentifier = id});
            node.dataContainers.back().dataContainerDefinitionHistory.push_back(Chunked());
        }
        profiles.Initialize({});
        properties.Initialize(&node);
        conflicts.Initialize(Configuration::GetAllDataContainers(&node));
        controllers.InitializeDataContainerControllers(Configuration::GetAllDataContainers(&node), "");
        raised = conflicts.DataConflictRaised.Subscribe(
            [this](const std::shared_ptr<DataConflict>& conflict) { handedOver.push_back(conflict); });
        finished = conflicts.DataConflictResolutionFinished.Subscribe(
            [this](const std::shared_ptr<DataConflictResolutionStatus>& status) { outcomes.push_back(status); });
    }

    DataContainerController& Of(const std::string& key) { return *controllers.Find(key); }
    // A report whose actions note what the game chose.
    void Report(const std::string& key) {
        ConflictingContainersByProfile sides{{"", {}}};
        Of(key).DataConflict(key, sides,
                             {[this, key] { chosen.push_back(key + " current"); },
                              [this, key] { chosen.push_back(key + " alternative"); },
                              [this, key] { chosen.push_back(key + " failed"); }});
    }

    // The order of these members matters: conflicts takes the address of profiles, and controllers
    // takes those of properties and conflicts. Destruction runs backwards, so the subscriptions go
    // before the lists that their callbacks fill.
    Configuration::DataConfigNode node;
    Profiles profiles;
    Properties properties;
    DataConflictController conflicts{&profiles};
    DataContainerControllers controllers{&properties, &conflicts};
    std::vector<std::shared_ptr<DataConflict>> handedOver;
    std::vector<std::shared_ptr<DataConflictResolutionStatus>> outcomes;
    std::vector<std::string> chosen;
    Subscription raised, finished;
};

TEST_F(DataConflictTest, ConflictsOfContainersThatCheckTogetherAreHandedOverTogetherAndResolvedOnce) {
    Of("A").WillCheckDataConflict();
    Of("B").WillCheckDataConflict();
    Report("A");
    Report("B");
    Of("A").DataConflictChecked();
    EXPECT_TRUE(handedOver.empty());
    Of("B").DataConflictChecked();
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0]->DataContainersConflicts().size(), 2u);
    EXPECT_TRUE(conflicts.IsResolvingConflict());

    // A choice for the whole conflict runs the alternative of both containers. The later choice
    // for "A" alone runs nothing more, so two entries are noted and not three.
    handedOver[0]->UseAlternativeData();
    handedOver[0]->DataContainersConflicts().at("A")->UseCurrentData();
    EXPECT_THAT(chosen, ElementsAre("A alternative", "B alternative"));
    EXPECT_TRUE(handedOver[0]->IsResolved());

    Of("A").DataConflictResolutionFinished("A", false, "");
    EXPECT_TRUE(outcomes.empty());
    // The last outstanding end completes the status. One true flag is enough to ask for a restart
    // and one error to fail the whole, while "A", which passed false and no error, still counts as
    // successful by itself.
    Of("B").DataConflictResolutionFinished("B", true, "no answer");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0]->IsCoreRestartRequired());
    EXPECT_FALSE(outcomes[0]->IsSuccessful());
    EXPECT_TRUE(outcomes[0]->IsDataContainerConflictResolutionSuccessful("A"));
    EXPECT_EQ(*outcomes[0]->GetDataContainerConflictResolutionError("B"), "no answer");
    EXPECT_FALSE(conflicts.IsResolvingConflict());

    // A late report finds nothing to count into, and changes nothing.
    Of("A").DataConflictResolutionFinished("A", false, "");
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("status object is null")));
}
