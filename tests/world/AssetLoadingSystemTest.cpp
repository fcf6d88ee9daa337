/*
 * Checks how bundle assets are loaded one by one and preloaded by company and rank, against a
 * small content tree with one sound bundle, one broken and one listed in the settings without
 * content.
 */
#include "engine/core/Time.h"
#include "engine/scene/Template.h"
#include "support/SystemsFixture.h"
#include "world/assets/AssetBundleSettings.h"
#include "world/assets/AssetLoadingSystem.h"

namespace {

class AssetLoadingSystemTest : public SystemsFixture {
protected:
    AssetLoadingSystemTest() {
        WriteContent("early/Bar.xml", "<node name='Bar'/>");
        WriteContent("early/Bar/Stool.xml", "<node name='Stool'/>");
        WriteContent("late/Broken.xml", "<node><NoSuchComponent/></node>");
        WriteSetting<AssetBundleSettings>(R"({"assetBundles": [
            {"bundleName": "early", "autoLoadFromRank": 1, "assemblyCompanyName": "Club"},
            {"bundleName": "late", "autoLoadFromRank": 3, "assemblyCompanyName": "Club"},
            {"bundleName": "absent", "autoLoadFromRank": 1, "assemblyCompanyName": "Beach"}]})");
    }

    template <class T>
    T Finish(const Task<T>& task) {
        // A timeout fails the test but does not end it; Result() then rethrows what a failed task
        // threw, which the EXPECT_THROW checks rely on.
        EXPECT_TRUE(RunUntil([&] { return !task.IsPending(); }));
        return task.Result();
    }

    // Member initialisers run before the constructor's body, so the system is fetched before the
    // content and settings are written.
    const Ref<AssetLoadingSystem> assets = Systems::Get<AssetLoadingSystem>();
};

TEST_F(AssetLoadingSystemTest, RequestsShareOneLoadAndMissingAssetsComeBackEmpty) {
    // Both requests start before either is awaited; only the first is run to its end, so the
    // second must finish with it.
    const auto first = assets->LoadAsset<Template<>>({"early", "Bar"}),
               second = assets->LoadAsset<Template<>>({"early", "Bar"});
    EXPECT_EQ(Finish(first).Get(), second.Result().Get());
    EXPECT_EQ(assets->LoadAsset<Template<>>({"early", "Bar", "Stool"}).Result()->Name(), "Stool");

    for (const AssetReference& missing : {AssetReference{"", "Bar"}, {"early", "Pool"}, {"absent", "Bar"}}) {
        EXPECT_FALSE(Finish(assets->LoadAsset<Template<>>(missing)));
    }
    EXPECT_THROW(Finish(assets->LoadAsset<Template<>>({"absent", "Bar"}, true)), DataError);
}

TEST_F(AssetLoadingSystemTest, ACompanyBuildsTheBundlesOfItsRank) {
    // Rank 2 takes in "early" (from 1) but not "late" (from 3), so Broken.xml does no harm until
    // rank 3 below.
    Finish(assets->PreloadBundles("Club", 2, false));
    EXPECT_LT(Time::FrameCount(), 5);
    Finish(assets->PreloadBundles("Beach", 1, true));
    EXPECT_GT(Time::FrameCount(), 10);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("non existing asset bundle")));
    EXPECT_THROW(Finish(assets->PreloadBundles("Club", 3, true)), DataError);
}

}  // namespace
