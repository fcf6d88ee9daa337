/*
 * Checks that described classes survive the trip through JSON and deep copying. The small types
 * below cover inheritance, an interface, shared ownership, references, enums and nested
 * containers; their DESCRIBE blocks drive both the JSON mapping and DeepCopy. Content that cannot
 * be read must fail with its place in the file.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Json.h"
#include "engine/core/reflection/DeepCopy.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mood { Calm, Wild };
DESCRIBE_ENUM(Mood, Calm, Wild);

struct IPaying {
    virtual ~IPaying() = default;
    virtual int Bill() const = 0;
};

// The interface comes first, so that the Object does not lie at the start of a guest.
class Guest : public IPaying, public Object {
    // Members of a class start out private, yet the tests use those below, so the macro has to
    // leave access public.
    REFLECTED(Guest);
    int Bill() const override { return drinks; }
    int drinks = 0;
    Mood mood = Mood::Calm;
    // Refers without owning, so a copy has to decide whether the target was copied too.
    Ref<Guest> date;
};
DESCRIBE(Guest) {
    type.Base<Object>()
        .Field("drinks", &Guest::drinks)
        .Saved("d")
        .Field("mood", &Guest::mood)
        .Field("date", &Guest::date);
}

class Star : public Guest {
    REFLECTED(Star);
    std::optional<float> fame;
};
// Content written under the former name still loads as this class.
DESCRIBE(Star) { type.Base<Guest>().FormerName("Celebrity").Field("fame", &Star::fame); }

class Party : public Object {
    REFLECTED(Party);
    std::vector<std::shared_ptr<Guest>> guests;
    std::shared_ptr<IPaying> host;
    std::map<Mood, std::vector<bool>> lights;
};
DESCRIBE(Party) { type.Field("guests", &Party::guests).Field("host", &Party::host).Field("lights", &Party::lights); }

class ReflectionTest : public EngineFixture {
protected:
    // Makes the classes known by name, which a "$type" in the JSON relies on.
    ReflectionTest() {
        TypeRegistry::Current().Add<Star>();
        TypeRegistry::Current().Add<Party>();
    }
};

TEST_F(ReflectionTest, JsonKeepsClassesAndValues) {
    Party party;
    FromJsonText(R"({"guests": [{"drinks": 2}, {"$type": "Celebrity", "mood": "Wild", "fame": 0.1}, null],
                     "lights": {"Wild": [true, false]}})",
                 party);
    Party again;
    FromJsonText(ToJsonText(party), again);

    ASSERT_EQ(again.guests.size(), 3);
    EXPECT_EQ(again.guests[0]->drinks, 2);
    // A cast to a reference throws if the element came back as a plain Guest.
    EXPECT_EQ(dynamic_cast<Star&>(*again.guests[1]).fame, 0.1f);
    EXPECT_EQ(again.guests[1]->mood, Mood::Wild);
    EXPECT_EQ(again.guests[2], nullptr);
    EXPECT_EQ(again.lights, party.lights);
    // Stored form uses the saved name "d" and leaves out fields at their defaults, here mood and
    // date.
    EXPECT_EQ(ToJsonText(*again.guests[0], JsonOptions::Stored()), R"({"d":2})");
}

TEST_F(ReflectionTest, BadJsonContentNamesFileLineAndField) {
    const std::pair<std::string, std::string> cases[] = {
        {"{\"guests\": [\n{},\n{\"drink\": 1}]}", ":3: guests.1.drink: Guest has no such field"},
        {"{\"guests\": [\n{\"drinks\": 1.5}]}", ":2: guests.0.drinks: expected a whole number"},
        {"{\"guests\": [\n{\"drinks\": 3000000000}]}", ":2: guests.0.drinks: expected a number from"},
        {"{\n\"host\": {\"$type\": \"Party\"}}", ":2: host: Party is not a"},
        {"{\n\"host\": }", ": parse error at line 2"},
        {std::string(100000, '[') + std::string(100000, ']'), ": JSON is nested too deeply"},
    };
    for (const auto& [text, message] : cases) {
        WriteContent("t/party.json", text);
        EXPECT_THAT([] { Content::Load<Party>("t/party"); },
                    ThrowsMessage<DataError>(HasSubstr("t/party.json" + message)));
    }
}

// Deep nesting is refused from the text, before a tree is built: brackets inside strings, escaped quotes and all, do
// not count.
TEST(JsonDepthTest, NestingPastTheBoundIsRefusedFromTheTextAndBracketsInStringsDoNotCount) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string brackets(1000, '[');
    // The bound itself is still allowed. An escaped quote must not end the string, or the brackets
    // after it would count as nesting.
    const std::pair<std::string, bool> cases[] = {
        {nested(MostJsonDepth), true},
        {nested(MostJsonDepth + 1), false},
        {"[\"" + brackets + "\"]", true},
        {"[\"a \\\" " + brackets + "\"]", true},
        {"{\"a\": " + nested(4 << 20) + "}", false},
    };
    for (const auto& [text, reads] : cases) {
        // Only the start of the text is printed on failure, as the longest runs to millions of
        // characters.
        if (reads)
            EXPECT_NO_THROW(ParseJson(text)) << text.substr(0, 40);
        else
            EXPECT_THROW(ParseJson(text), DataError) << text.substr(0, 40);
    }
}

TEST_F(ReflectionTest, ADeepCopyKeepsSharingAndRedirectsInnerReferences) {
    Guest outsider;
    Party party;
    party.guests = {std::make_shared<Guest>(), std::make_shared<Star>()};
    // Host and guest are one object seen through two pointer types, and the copy must again make
    // one object of them.
    party.host = party.guests[1];
    party.guests[0]->date = party.guests[1];
    party.guests[1]->date = &outsider;

    const std::unique_ptr<Party> copy = DeepCopy(party);
    copy->guests[1]->drinks = 4;
    // The change made through guests shows through host, and the original stays at 0.
    EXPECT_EQ(copy->host->Bill(), 4);
    EXPECT_EQ(party.host->Bill(), 0);
    EXPECT_EQ(copy->guests[0]->date.Get(), copy->guests[1].get());
    // The outsider is not owned by the party, so the reference keeps pointing at the original.
    EXPECT_EQ(copy->guests[1]->date.Get(), &outsider);
}

}  // namespace
