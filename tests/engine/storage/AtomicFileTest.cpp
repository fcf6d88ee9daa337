/*
 * Checks on a real folder that AtomicFile replaces its destination only on commit and that
 * RemoveDrafts clears leftover drafts of one destination. Place() sets up files, and Left() lists
 * what remains, so a stray draft shows up as an extra name.
 */
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

class AtomicFileTest : public EngineFixture {
protected:
    fs::path Folder() const { return Scratch() / "profile"; }
    // The "{" differs from what the tests write later, so a replaced file can be told from an
    // untouched one.
    void Place(const std::string& name) const {
        fs::create_directories(Folder());
        std::ofstream(Folder() / name) << "{";
    }
    std::vector<std::string> Left() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder())) names.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted before comparing.
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(AtomicFileTest, RemovingDraftsTakesOnlyTheDestinationsOwn) {
    // The endings a1B2c3 and zzzzzz have six characters and go; notours has seven and stays.
    for (const char* name :
         {"ledger.json", "ledger.json.draft-a1B2c3", "ledger.json.draft-zzzzzz", "ledger.json.unreadable",
          "ledger.json.draft-notours", "ledger.jsonx.draft-a1B2c3", "other.json.draft-a1B2c3"})
        Place(name);
    // "folder" has six characters too, but a directory is left alone.
    fs::create_directories(Folder() / "ledger.json.draft-folder");

    AtomicFile::RemoveDrafts(Folder() / "ledger.json");

    EXPECT_EQ(Left(), (std::vector<std::string>{"ledger.json", "ledger.json.draft-folder", "ledger.json.draft-notours",
                                                "ledger.json.unreadable", "ledger.jsonx.draft-a1B2c3",
                                                "other.json.draft-a1B2c3"}));
}

TEST_F(AtomicFileTest, AnUncommittedWriteLeavesNothingAndACommitReplacesTheFile) {
    Place("ledger.json");
    {
        AtomicFile abandoned(Folder() / "ledger.json");
        abandoned.Write("[1]");
    }
    AtomicFile file(Folder() / "ledger.json");
    file.Write("[2]");
    file.Commit();

    // The committed file object is still alive here, so its draft is gone by the commit and not by
    // the destructor.
    EXPECT_EQ(Left(), std::vector<std::string>{"ledger.json"});
    std::ifstream written(Folder() / "ledger.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "[2]");
}

TEST_F(AtomicFileTest, RemovingDraftsOfAFolderThatIsNotThereDoesNothing) {
    EXPECT_NO_THROW(AtomicFile::RemoveDrafts(Folder() / "missing" / "ledger.json"));
}
