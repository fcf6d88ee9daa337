#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <future>

#include "engine/core/async/Worker.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineFixture.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class KeyValueStoreTest : public EngineFixture {
protected:
    std::filesystem::path Folder() const { return Scratch() / "save"; }

    // Runs the call with files limited to 256 KB, as on a disk that is all but full.
    static void OnAFullDisk(const std::function<void()>& call) {
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        const rlimit small{256 << 10, original.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        call();
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, handler);
    }
};

TEST_F(KeyValueStoreTest, KeepsValuesAndTheirKindsAcrossRuns) {
    options.dataFolder = Folder();
    Restart();
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    store.SetInt("int", INT32_MIN);
    store.SetFloat("float", 3);
    store.SetFloat("nan", NAN);
    store.SetString("text", "12\0'; DROP"s);
    store.SetString("empty", "");
    store.SetInt("gone", 1);
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("gone");
    Restart();

    const KeyValueStore& again = Engine::Get<KeyValueStore>();
    EXPECT_THAT(again.Keys(), ElementsAre("empty", "float", "int", "nan", "text"));
    EXPECT_EQ(again.GetInt("int"), INT32_MIN);
    EXPECT_EQ(again.GetFloat("float"), 3);
    EXPECT_EQ(again.GetInt("float", -1), -1);
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetString("text"), "12\0'; DROP"s);
    EXPECT_EQ(again.GetString("empty", "default"), "");
}

TEST_F(KeyValueStoreTest, OnlyThePlayerCanReadTheFolderAndItsFiles) {
    namespace fs = std::filesystem;
    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms::all);
    options.dataFolder = Folder();
    Restart();
    Engine::Get<KeyValueStore>().SetString("DataPointDeviceId", "secret");
    ASSERT_TRUE(Engine::Get<KeyValueStore>().Flush());
    EXPECT_EQ(fs::status(Folder()).permissions(), fs::perms::owner_all);
    for (const fs::directory_entry& file : fs::directory_iterator(Folder()))
        EXPECT_EQ(file.status().permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << file.path();
}

TEST_F(KeyValueStoreTest, AKilledGameKeepsExactlyWhatItFlushed) {
    const pid_t child = fork();
    if (child == 0) {
        KeyValueStore store(Folder());
        store.SetInt("rank", 4);
        store.Flush();
        store.SetInt("rank", 5);
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    EXPECT_EQ(KeyValueStore(Folder()).GetInt("rank"), 4);
}

TEST_F(KeyValueStoreTest, AFlushThatDoesNotFitFailsAndIsMadeUpFor) {
    {
        KeyValueStore store(Folder());
        store.SetString("company", std::string(1 << 20, 'x'));

        bool flushed = true;
        OnAFullDisk([&] { flushed = store.Flush(); });

        EXPECT_FALSE(flushed);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be written")));
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(KeyValueStore(Folder()).GetString("company").size(), 1u << 20);
}

TEST_F(KeyValueStoreTest, ASecondInstanceIsRefused) {
    const KeyValueStore first(Folder());
    EXPECT_THAT([&] { KeyValueStore second(Folder()); },
                testing::ThrowsMessage<StoreUnavailable>(HasSubstr("already running")));
}

TEST_F(KeyValueStoreTest, DamagedFilesAreSetAsideAndWhatIsLeftIsRescued) {
    {
        KeyValueStore store(Folder());
        for (int i = 100; i < 200; ++i) store.SetString(std::to_string(i), std::string(1000, 'x'));
    }
    const auto damage = [&](std::streamoff offset, std::ios::seekdir from) {
        std::fstream(Folder() / "store.db").seekp(offset, from) << std::string(4096, '?');
    };

    damage(-4096, std::ios::end);
    const std::filesystem::path first = KeyValueStore(Folder()).SetAsideFile();
    EXPECT_TRUE(KeyValueStore(Folder()).HasKey("100"));

    damage(0, std::ios::beg);
    const KeyValueStore store(Folder());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_NE(store.SetAsideFile(), first);
    EXPECT_TRUE(exists(first) && exists(store.SetAsideFile()));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("damaged"), HasSubstr("damaged")));
}

TEST_F(KeyValueStoreTest, AFlushForSomeoneElseWaitsUntilTheHalfMadeChangesAreWhole) {
    KeyValueStore store(Folder());
    std::vector<bool> heard;
    {
        const Subscription writing = store.Hold();
        store.SetString("companyPart1", "new");
        store.SetString("sdk", "batch");
        store.FlushWhenWhole([&](bool flushed) { heard.push_back(flushed); });
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(store.HasPendingChanges());
        store.SetString("companyPart2", "new");
    }
    EXPECT_THAT(heard, ElementsAre(true));
    EXPECT_FALSE(store.HasPendingChanges());

    // The holder's own flush takes the waiting ones with it.
    const Subscription again = store.Hold();
    store.SetString("sdk", "second");
    store.FlushWhenWhole([&](bool flushed) { heard.push_back(flushed); });
    EXPECT_TRUE(store.Flush());
    EXPECT_THAT(heard, ElementsAre(true, true));
}

TEST_F(KeyValueStoreTest, TheOutboxReachesTheDiskWithTheEntriesAndKeepsWhatWasPassedOn) {
    const pid_t child = fork();
    if (child == 0) {
        KeyValueStore store(Folder());
        store.SetInt("rank", 2);
        store.Post("first");
        store.Post("second");
        store.Flush();
        store.MarkPassedOn({1});
        store.SetInt("rank", 3);
        store.Post("lost with rank 3");
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    {
        KeyValueStore store(Folder());
        EXPECT_EQ(store.GetInt("rank"), 2);
        // The mark was not flushed, so the first row waits again; the row posted with rank 3 is gone with it.
        const auto rows = store.Outbox(10);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].text, "first");
        EXPECT_EQ(rows[1].id, 2);
        store.MarkPassedOn({1, 2});
        store.DeleteAll();
        // Ids go on from the highest ever given, also after the entries were wiped.
        EXPECT_EQ(store.Post("third"), 3);
        EXPECT_TRUE(store.Outbox(10).empty()) << "a posted row waits for the flush";
    }
    KeyValueStore store(Folder());
    EXPECT_FALSE(store.HasKey("rank"));
    const auto rows = store.Outbox(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 3);
    EXPECT_EQ(rows[0].text, "third");
}

class KeyValueStoreBackgroundTest : public KeyValueStoreTest {
protected:
    // Lets the worker finish its write, and the main thread hear of it: a frame starts once the workers are done.
    void Settle() { RunFrames(1); }
};

TEST_F(KeyValueStoreBackgroundTest, TellsOnALaterFrameAndOnlyOnceTheChangesAreOnDisk) {
    const pid_t child = fork();
    if (child == 0) {
        KeyValueStore store(Folder());
        store.SetInt("rank", 4);
        std::optional<bool> heard;
        store.FlushInBackground([&](bool flushed) { heard = flushed; });
        if (heard) _exit(2);
        // Not in the write on its way.
        store.SetInt("rank", 5);
        Settle();
        if (heard != true) _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);
    EXPECT_EQ(KeyValueStore(Folder()).GetInt("rank"), 4);
}

// Long texts go to the write without a copy: changing, replacing or removing one while its write is on its way
// leaves that write as it was asked for, and the change for the next. A text that the write makes starts from the
// long one as it stood when the write started, also where a change of the same length went meanwhile.
TEST_F(KeyValueStoreBackgroundTest, ALongTextChangedWhileItsWriteIsOnItsWayReachesTheDiskAsItWas) {
    const std::string before(5000, 'b');
    const std::string after(9000, 'a');
    const std::string asLong(before.size(), 'a');
    const pid_t child = fork();
    if (child == 0) {
        KeyValueStore store(Folder());
        for (const char* key : {"assigned", "exchanged", "set", "deleted", "cleared", "made"})
            store.SetString(key, before);
        std::optional<bool> heard;
        // The write waits for the changes below, so that it reads every text after them.
        std::promise<void> changed;
        const std::shared_future<void> hasChanged = changed.get_future().share();
        store.FlushInBackground(KeyValueStore::Making{.key = "made",
                                                      .make =
                                                          [hasChanged](std::string_view text) {
                                                              hasChanged.wait();
                                                              return std::string(text) + "+";
                                                          }},
                                [&](bool flushed) { heard = flushed; });
        store.AssignString("made", asLong);
        store.AssignString("assigned", after);
        // The write still reads the old text, so none comes back.
        if (!store.ExchangeString("exchanged", after).empty()) _exit(4);
        store.SetString("set", after);
        store.DeleteKey("deleted");
        store.SetInt("cleared", 1);
        if (store.GetString("assigned") != after || store.GetString("exchanged") != after ||
            store.GetString("set") != after || store.HasKey("deleted") || store.GetInt("cleared") != 1)
            _exit(2);
        changed.set_value();
        Settle();
        if (store.GetString("made") != asLong) _exit(5);
        if (heard != true) _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);
    {
        KeyValueStore store(Folder());
        for (const char* key : {"assigned", "exchanged", "set", "deleted", "cleared"})
            EXPECT_EQ(store.GetString(key), before) << key;
        EXPECT_EQ(store.GetString("made"), before + "+");
        store.FlushInBackground({});
        store.AssignString("assigned", after);
        store.DeleteAll();
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_TRUE(KeyValueStore(Folder()).Keys().empty());
}

TEST_F(KeyValueStoreTest, AnExchangedTextHandsBackTheOneItReplacedAndReachesTheDisk) {
    const std::string first(3000, 'f');
    const std::string second(3000, 's');
    {
        KeyValueStore store(Folder());
        EXPECT_EQ(store.ExchangeString("document", first), "");
        EXPECT_TRUE(store.Flush());
        // The same text again changes nothing, and the caller keeps it.
        EXPECT_EQ(store.ExchangeString("document", first), first);
        EXPECT_FALSE(store.HasPendingEntries());
        EXPECT_EQ(store.ExchangeString("document", second), first);
        EXPECT_TRUE(store.HasPendingEntries());
        store.SetInt("number", 1);
        EXPECT_EQ(store.ExchangeString("number", first), "");
        EXPECT_TRUE(store.Flush());
    }
    const KeyValueStore store(Folder());
    EXPECT_EQ(store.GetString("document"), second);
    EXPECT_EQ(store.GetString("number"), first);
}

TEST_F(KeyValueStoreBackgroundTest, WritesGoInTheOrderAskedAndAFlushWaitsForTheOneOnItsWay) {
    std::vector<std::string> heard;
    const auto hear = [&](std::string name) {
        return [&heard, name](bool flushed) { heard.push_back(name + (flushed ? "" : " failed")); };
    };
    {
        KeyValueStore store(Folder());
        store.SetString("company", "first");
        store.Post("row 1");
        store.FlushInBackground(hear("first"));
        store.SetString("company", "second");
        store.FlushInBackground(hear("second"));
        // Nothing new: it is heard with the write that carries its changes.
        store.FlushInBackground(hear("second again"));
        EXPECT_TRUE(store.Outbox(10).empty()) << "a row on its way is not on disk yet";
        Settle();
        EXPECT_THAT(heard, ElementsAre("first"));
        EXPECT_EQ(store.Outbox(10).size(), 1u);
        Settle();
        EXPECT_THAT(heard, ElementsAre("first", "second", "second again"));

        store.SetString("company", "third");
        store.FlushInBackground(hear("third"));
        store.SetString("company", "fourth");
        store.FlushInBackground(hear("fourth"));
        EXPECT_TRUE(store.Flush());
        EXPECT_THAT(heard, ElementsAre("first", "second", "second again", "third", "fourth"));
        EXPECT_FALSE(store.HasPendingChanges());
    }
    EXPECT_EQ(KeyValueStore(Folder()).GetString("company"), "fourth");
}

// A text that a write makes on its way goes to the disk with that write's changes, made from the key's text as the
// write finds it; memory keeps its own text unless the one who hears of the landing takes the made one.
TEST_F(KeyValueStoreBackgroundTest, ATextThatAWriteMakesGoesWithItAndMemoryTakesItOnlyWhenAsked) {
    std::vector<std::string> heard;
    const auto making = [&heard](KeyValueStore& store, std::string part, bool taken) {
        return KeyValueStore::Making{
            .key = "list",
            .make = [part](std::string_view list) { return std::string(list) + part; },
            .landed =
                [&store, &heard, part, taken](bool written) {
                    heard.push_back(part + (written ? " landed" : " failed"));
                    if (taken) store.SetString("list", store.GetString("list") + part);
                },
        };
    };
    const pid_t child = fork();
    if (child == 0) {
        KeyValueStore store(Folder());
        store.SetString("list", "a");
        store.SetString("company", "first");
        store.FlushInBackground(making(store, "b", true), [&](bool) { heard.push_back("first written"); });
        // Asked for while the first is on its way: made from what the first one made.
        store.FlushInBackground(making(store, "c", false), [&](bool) { heard.push_back("second written"); });
        if (store.GetString("list") != "a" || !heard.empty()) _exit(2);
        Settle();
        if (heard != std::vector<std::string>{"b landed", "first written"} || store.GetString("list") != "ab" ||
            store.HasPendingEntries())
            _exit(3);
        Settle();
        if (heard.size() != 4 || heard[2] != "c landed" || store.GetString("list") != "ab") _exit(4);
        // The disk holds "abc", memory "ab": the next write puts memory's back.
        if (!store.HasPendingEntries()) _exit(5);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);
    {
        KeyValueStore store(Folder());
        EXPECT_EQ(store.GetString("list"), "abc");
        EXPECT_EQ(store.GetString("company"), "first");
        // Asked for while a writer holds the store, they are made on the main thread as the hold goes, one from the
        // other, and memory ends as a write on a worker leaves it.
        {
            const Subscription hold = store.Hold();
            store.FlushInBackground(making(store, "d", false), {});
            store.FlushInBackground(making(store, "e", true), {});
        }
        EXPECT_THAT(heard, ElementsAre("d landed", "e landed"));
        EXPECT_EQ(store.GetString("list"), "abce");
        EXPECT_TRUE(store.HasPendingEntries()) << "the disk holds abcde";
    }
    EXPECT_EQ(KeyValueStore(Folder()).GetString("list"), "abce");
}

// A making may move the text it made into memory as it lands, instead of copying it there: the key then holds what
// went to the disk, and nothing is left for the next write. One that declines leaves memory as it was, to be written
// again.
TEST_F(KeyValueStoreBackgroundTest, AMadeTextTakenAsItLandsIsWhatMemoryAndTheDiskHold) {
    const struct {
        bool taken;
        const char* inMemory;
        const char* onDisk;
    } cases[] = {{true, "made", "made"}, {false, "before", "made"}};
    for (const auto& write : cases) {
        SCOPED_TRACE(write.taken);
        const std::filesystem::path folder = Scratch() / (write.taken ? "taken" : "declined");
        {
            KeyValueStore store(folder);
            store.SetString("copy", "before");
            ASSERT_TRUE(store.Flush());
            std::optional<bool> took;
            store.FlushInBackground(KeyValueStore::Making{.key = "copy",
                                                          .make = [](std::string_view) { return std::string("made"); },
                                                          .take =
                                                              [&](bool written, std::string& text) {
                                                                  took = written;
                                                                  if (!write.taken) return false;
                                                                  store.ExchangeString("copy", std::move(text));
                                                                  return true;
                                                              }},
                                    {});
            Settle();
            EXPECT_EQ(took, true);
            EXPECT_EQ(store.GetString("copy"), write.inMemory);
            EXPECT_EQ(store.HasPendingEntries(), !write.taken);
            store.Close();
        }
        EXPECT_EQ(KeyValueStore(folder).GetString("copy"), write.onDisk);
    }
}

TEST_F(KeyValueStoreBackgroundTest, AFlushAlsoWaitsForTheWriteThatAListenerOfTheLastOneStarted) {
    std::vector<std::string> heard;
    {
        KeyValueStore store(Folder());
        store.SetString("company", "first");
        store.FlushInBackground([&](bool) {
            // As a save does that hears its first part is on disk and asks for the next.
            store.SetString("company", "second");
            store.FlushInBackground([&](bool flushed) { heard.push_back(flushed ? "second" : "second failed"); });
        });
        EXPECT_TRUE(store.Flush());
        EXPECT_THAT(heard, ElementsAre("second"));
        EXPECT_FALSE(store.HasPendingChanges()) << "a write was still on its way when the flush said all was on disk";
    }
    EXPECT_EQ(KeyValueStore(Folder()).GetString("company"), "second");
}

TEST_F(KeyValueStoreBackgroundTest, AFailedWriteKeepsItsChangesAndRowsForTheNext) {
    std::optional<bool> heard;
    {
        KeyValueStore store(Folder());
        store.Post("row");
        store.SetString("company", std::string(1 << 20, 'x'));

        OnAFullDisk([&] {
            store.FlushInBackground([&](bool flushed) { heard = flushed; });
            Workers::WaitForAll();
        });
        RunFrames(2);

        EXPECT_EQ(heard, false);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be written")));
        EXPECT_TRUE(store.HasPendingChanges());
        store.FlushInBackground([&](bool flushed) { heard = flushed; });
        Settle();
        EXPECT_EQ(heard, true);
    }
    const KeyValueStore store(Folder());
    EXPECT_EQ(store.GetString("company").size(), 1u << 20);
    ASSERT_EQ(store.Outbox(10).size(), 1u);
    EXPECT_EQ(store.Outbox(10)[0].text, "row");
}
