/*
 * Checks the small helpers of the extension headers, grouped by theme: sequences, lists, enums,
 * durations, packed text, task limits, scene paths, object copies, fields and command lines. Many
 * results are compared as whole strings or lists, so order counts as well as content. Drink, Price
 * and Link exist to give the enum, filter and copy helpers something to work on.
 */
#include "engine/core/Time.h"
#include "engine/core/codec/Base64.h"
#include "framework/diagnostics/AppCmdLineParametersModel.h"
#include "framework/extensions/ArrayExtensions.h"
#include "framework/extensions/DictionaryExtensions.h"
#include "framework/extensions/EnumExtensions.h"
#include "framework/extensions/KeyBasedEqualityComparer.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/extensions/ReflectionExtensions.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/extensions/SequenceExtensions.h"
#include "framework/extensions/StringExtensions.h"
#include "framework/extensions/StringZipExtensions.h"
#include "framework/extensions/TaskExtensions.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "support/SystemsFixture.h"

using testing::ElementsAre;

namespace {

using ExtensionsTest = SystemsFixture;

// Declaration order differs from value order, so a cycle by value (0, 2, 5) can be told from one
// by position.
enum class Drink { Cola = 5, Water = 0, Juice = 2 };
DESCRIBE_ENUM(Drink, Cola, Water, Juice);
struct Price {
    int cents;
};
// Neither argument is read; their types alone select this overload. Water has no entry, so looking
// up its Price gives an empty result.
EnumAttributes<Drink, Price> AttributesOf(Drink, const Price*) { return {{Drink::Cola, {250}}}; }

struct Link : Object {
    REFLECTED(Link);
    std::shared_ptr<Link> left, right;
    Ref<Link> self;
};
DESCRIBE(Link) {
    type.Base<Object>().Field("left", &Link::left).Field("right", &Link::right).Field("self", &Link::self);
}

TEST_F(ExtensionsTest, SequencesRunOnlyWhatAWalkReaches) {
    using namespace SequenceExtensions;
    const std::vector source{1, 2, 3};
    std::string calls;
    const auto noted = [&](char name, auto result) {
        return [&calls, name, result] {
            calls += name;
            return result;
        };
    };
    // Building the chain calls nothing. The first value, the source callback and the condition run
    // only when a walk gets to them.
    const Sequence<int> all =
        AppendIf(Prepend(Examine(source, [&](int n) { calls += std::to_string(n); }), noted('p', 0)), noted('?', true),
                 std::vector{8, 9});
    EXPECT_EQ(calls, "");
    for (const int n : all) {
        if (n == 2) break;
    }
    // The walk makes 0 (p), then 1 and 2, and stops, so neither 3 nor the condition is reached.
    // ToList then starts again from the beginning and logs every step.
    EXPECT_EQ(std::exchange(calls, ""), "p12");
    EXPECT_THAT(all.ToList(), ElementsAre(0, 1, 2, 3, 8, 9));
    EXPECT_EQ(calls, "p123?");
    // The condition is given the whole sequence, which is not empty, so 0 is not put in front.
    EXPECT_THAT(PrependIf(
                    AppendWith(source, 4), [](const Sequence<int>& s) { return s.ToList().empty(); }, 0)
                    .ToList(),
                ElementsAre(1, 2, 3, 4));

    const auto link = std::make_shared<Link>();
    EXPECT_THAT(
        FilterCast<Link>(std::vector<std::shared_ptr<Object>>{std::make_shared<Object>(), nullptr, link}).ToList(),
        ElementsAre(link));
}

TEST_F(ExtensionsTest, ListsAreSearchedFromTheFront) {
    using namespace SequenceExtensions;
    using namespace ListExtensions;
    std::vector<std::string> words{"ccc", "b", "a"};
    const auto length = [](const std::string& word) { return word.size(); };
    // Both b and a have length 1, and the earlier one wins.
    EXPECT_EQ(MinBy(words, length), "b");
    EXPECT_THROW(MinBy(std::vector<std::string>(), length), std::logic_error);
    // Words are equal here when their lengths are, so the lengths 3, 1 and 1 leave two entries.
    EXPECT_EQ(ToHashSet(words, KeyBasedEqualityComparer(length)).size(), 2u);
    EXPECT_THROW(PopFirst(words, [](auto& word) { return word.empty(); }), std::out_of_range);
    // This also removes b from the list. Sorting and numbering then turn the remaining ccc and a
    // into a0 and ccc1.
    EXPECT_EQ(PopFirstOrDefault(words, [](auto& word) { return word.size() == 1; }), "b");
    Sort(words);
    ForEach(words, [](std::string& word, int position) { word += std::to_string(position); });
    EXPECT_THAT(words, ElementsAre("a0", "ccc1"));
    EXPECT_EQ(IndexOf(words, "b"), -1);
    // Order is ignored but repeats are counted, so two 1s against a single one make these differ.
    EXPECT_FALSE(ScrambledEquals(std::vector{1, 1, 2}, std::vector{1, 2, 2}));
    EXPECT_EQ(
        DictionaryExtensions::KeepWhen(std::map<int, int>{{1, 0}, {2, 5}}, [](int v) { return v > 0; }).begin()->first,
        2);

    std::string visits;
    // The array gives the size of each dimension, and the first index runs fastest.
    ArrayExtensions::ForEach(std::array{2, 3}, [&](auto at) { visits += fmt::format("{}{} ", at[0], at[1]); });
    EXPECT_EQ(visits, "00 10 01 11 02 12 ");
}

TEST_F(ExtensionsTest, EnumsCycleByValueAndCarryRecords) {
    using namespace EnumExtensions;
    EXPECT_EQ(Next(Drink::Juice), Drink::Cola);
    EXPECT_EQ(Next(Drink::Cola), Drink::Water);
    // 9 is no declared value; with nothing above it, the cycle starts again at the lowest, Water.
    EXPECT_EQ(Next(Drink{9}), Drink::Water);
    EXPECT_EQ(GetAttribute<Price>(Drink::Cola)->cents, 250);
    EXPECT_FALSE(GetAttribute<Price>(Drink::Water));
    EXPECT_EQ(StringExtensions::ToEnum<Drink>("jUICE"), Drink::Juice);
    EXPECT_THROW(StringExtensions::ToEnum<Drink>("Milk"), std::invalid_argument);
}

TEST_F(ExtensionsTest, DurationsShowTheirTwoLargestUnits) {
    using namespace TimeSpanExtensions;
    // The texts follow the order of the calls in the format below. Fractions are cut, not rounded,
    // so 59.9 shows 59s. The second text leaves out a trailing zero unit: 7201 gives 2h 0m first
    // and then 2h. The fourth keeps the minutes at 5h 59m but drops them at 26h 30m, and the clock
    // counts hours past 24.
    const std::pair<double, const char*> cases[] = {{-1, "error|error|<1m|<1m|00:00:00"},
                                                    {59.9, "59s|0m 59s|<1m|<1m|00:00:59"},
                                                    {60, "1m 0s|1m|1m|1m|00:01:00"},
                                                    {7201, "2h 0m|2h|2h|2h|02:00:01"},
                                                    {21'540, "5h 59m|5h 59m|5h 59m|5h 59m|05:59:00"},
                                                    {86'400, "1d 0h|1d|0h|24h|24:00:00"},
                                                    {95'400, "1d 2h|1d 2h|2h 30m|26h|26:30:00"}};
    for (const auto& [seconds, texts] : cases) {
        const TimeSpan span = TimeSpan::FromSeconds(seconds);
        EXPECT_EQ(fmt::format("{}|{}|{}|{}|{}", FormatTimeSpanForDisplay(span), FormatTimeSpanForDisplay(span, true),
                              FormatTimeSpanForDisplayBonusNoCapHours(span),
                              FormatTimeSpanForDisplayBonusCapAbove6h(span), FormatAsClock(span)),
                  texts);
    }
    // Both spans show as 1h 1m, since seconds fall outside the two units shown.
    EXPECT_FALSE(AreTimeSpansVisiblyDifferent(TimeSpan::FromMinutes(61.5), TimeSpan::FromMinutes(61.9)));
    EXPECT_TRUE(AreTimeSpansVisiblyDifferent(TimeSpan(0, 59, 59), TimeSpan(1, 0, 0)));
}

TEST_F(ExtensionsTest, PackedTextReadsBackAndAnythingElseStaysAsItIs) {
    using namespace StringZipExtensions;
    for (const std::string text : {"", "Ночной клуб 🎷"}) EXPECT_EQ(TryDecompress(Compress(text)), text);
    // 24 characters are whole Base64 groups of four, so the cut text can still be decoded and
    // fails only when it is unpacked.
    const std::string cutShort = Compress("a long evening").substr(0, 24);
    for (const std::string& text : {std::string(R"({"plain": 1})"), Base64::Encode("not gzip"), cutShort})
        EXPECT_EQ(TryDecompress(text), text);
}

TEST_F(ExtensionsTest, ATimeLimitEndsTheWaitButNotTheTask) {
    using TaskExtensions::CancelAfter;
    const TaskCompletionSource<int> work;
    const auto inGameTime = CancelAfter(work.GetTask(), 500);
    // Given a message, the limit runs on even while the time scale is 0; the one above, without a
    // message, waits for game time.
    const auto inRealTime = CancelAfter(work.GetTask(), 500, "too slow");
    const auto withOwnError = CancelAfter(Task<>(work.GetTask()), 500, std::domain_error("own"));
    const auto patient = CancelAfter(work.GetTask(), 5000);

    Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_TRUE(inRealTime.IsCanceled());
    EXPECT_TRUE(inGameTime.IsPending());
    Time::SetTimeScale(1);
    RunSeconds(1);
    EXPECT_TRUE(inGameTime.IsCanceled());
    EXPECT_THROW(withOwnError.Result(), std::domain_error);

    // The waits that timed out left the task itself open, so it can still finish and the patient
    // wait gets its result.
    work.TrySetResult(4);
    EXPECT_EQ(patient.Result(), 4);
    const CancellationSource cancelled;
    cancelled.Cancel();
    // The task is already done, so its result wins over the cancelled token.
    EXPECT_EQ(CancelAfter(work.GetTask(), cancelled.Token()).Result(), 4);
}

TEST_F(ExtensionsTest, APathIsLookedUpBelowTheFirstRootOfItsName) {
    using namespace SceneObjectExtensions;
    const Ref<SceneObject> bar = SceneObject::Create("Bar", SceneObject::Create("Club"));
    // This makes a second root named Club. The lookup stays with the first one, so Club/Stage is
    // not found.
    SceneObject::Create("Stage", SceneObject::Create("Club"));
    bar->SetActive(false);
    // Empty path parts are skipped, and an inactive object is still found.
    EXPECT_EQ(FindSceneObjectInGame("/Club//Bar/"), bar);
    EXPECT_FALSE(FindSceneObjectInGame("Club/Stage"));
    EXPECT_FALSE(FindSceneObjectInGame("/"));
    EXPECT_EQ(StringExtensions::GetPath(*bar->AddComponent<GameSystem>()), "/Club/Bar/GameSystem");
}

TEST_F(ExtensionsTest, ACopyKeepsSharingAndCycles) {
    Link original;
    original.left = original.right = std::make_shared<Link>();
    // The copy must point at itself here, not back at the original, and the one object that left
    // and right share must be copied once, not twice.
    original.self = &original;
    const auto copy = ObjectExtensions::Copy(original);
    EXPECT_EQ(copy->self, copy.get());
    EXPECT_EQ(copy->left, copy->right);
    EXPECT_NE(copy->left, original.left);
}

TEST_F(ExtensionsTest, FieldsAreListedFromTheClassUp) {
    std::vector<std::string> names;
    for (const Field* field : TypeExtensions::GetAllInstanceFields(UpdatedSystem::StaticType()))
        names.push_back(field->name);
    EXPECT_THAT(names, ElementsAre("ExecutionOrder", "RemoveOrder", "enabled"));
}

TEST_F(ExtensionsTest, ACommandLineGivesEachNameOneValue) {
    AppCmdLineParametersModel model;
    // level takes the 5 after it, and debug counts as given without a value. stray has no dash and
    // follows a name that already has its value, so it is ignored.
    ArgumentUtils::ParseAndFillArguments(std::vector<std::string>{"game", "", "-level", "5", "stray", "-debug"}, model);
    EXPECT_EQ(model.GetParameterValue("level"), "5");
    EXPECT_TRUE(model.HasParameter("debug"));
    EXPECT_FALSE(model.HasParameter("stray"));
}

}  // namespace
