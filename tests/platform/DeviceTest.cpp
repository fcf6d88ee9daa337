/*
 * Checks that a device's id follows from where its data folder really lies, by restarting the
 * engine on one folder after another and comparing the ids.
 */
#include <gmock/gmock.h>

#include "platform/Device.h"
#include "support/EngineFixture.h"

namespace {

class DeviceTest : public EngineFixture {
protected:
    std::string IdOn(const std::filesystem::path& folder) {
        // Set before the restart, so that the id is asked of an engine started on this folder.
        options.dataFolder = folder;
        Restart();
        return Device::UniqueIdentifier();
    }
};

TEST_F(DeviceTest, EachDataFolderIsADeviceOfItsOwnThatKeepsItsId) {
    const std::string first = IdOn(Scratch() / "anna");
    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(IdOn(Scratch() / "anna"), first);
    EXPECT_EQ(IdOn(Scratch() / "bert/../anna"), first) << "the same folder by another name";
    EXPECT_NE(IdOn(Scratch() / "bert"), first);

    // Named from where the game runs, before the folder is made and after.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(Scratch());
    const std::string before = IdOn("carl");
    std::filesystem::create_directories(Scratch() / "carl");
    EXPECT_EQ(IdOn("carl"), before);
    // The working directory belongs to the whole process, so later tests need it back; the
    // absolute path must now match the relative one.
    std::filesystem::current_path(here);
    EXPECT_EQ(IdOn(Scratch() / "carl"), before);
}

}  // namespace
