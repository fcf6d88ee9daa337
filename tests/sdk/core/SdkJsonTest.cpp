/*
 * Exercises the JSON layer at two levels. The first tests parse text into a PropertyTree, change
 * it and write it back, which fixes the accepted syntax, the order of output and the change
 * events. The later ones move reflected objects to text and back, using the sample types described
 * here. Lenient cases log an error and carry on, while broken text throws
 * InvalidJsonFormatException.
 */
#include "engine/core/DateTime.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/json/Json.h"
#include "support/EngineFixture.h"

using namespace Helvanta;
using testing::ElementsAre;
using testing::HasSubstr;
namespace SdkJson = Helvanta::Json;

namespace JsonSamples {

enum class Size { Small, Large };
DESCRIBE_ENUM(Size, Small, Large);

struct IDrink {
    // Being pure, the destructor makes IDrink abstract. It still needs the definition below,
    // because the destructor of a derived class calls it.
    virtual ~IDrink() = 0;
};

IDrink::~IDrink() = default;

struct Item : Object {
    REFLECTED(Item);
    int price = 0;
};
DESCRIBE(Item) { type.Field("price", &Item::price); }

struct Cocktail : Item, IDrink {
    REFLECTED(Cocktail);
    std::string name;
};
// Only Item is described as a base. IDrink is not reflected and adds no fields.
DESCRIBE(Cocktail) { type.Base<Item>().Field("name", &Cocktail::name); }

struct Order {
    REFLECTED_RECORD(Order);
    // The defaults are visible in the results below: a field that is skipped on reading keeps its
    // value from here.
    float tip = 0.1f;
    bool paid = false;
    Size size = Size::Large;
    Size named = Size::Large;
    std::string note;
    int secret = 7;
    DateTime when{2024, 5, 1, 13, 45, 10, 500};
    std::map<Size, int> stock;
    std::vector<std::shared_ptr<IDrink>> drinks;
};
DESCRIBE(Order) {
    type.Field("tip", &Order::tip).Field("paid", &Order::paid).Field("size", &Order::size);
    // Saved("n") sets the name used for writing; reading accepts "note" as well.
    type.Field("named", &Order::named, SerializeToJsonAsString).Field("note", &Order::note).Saved("n");
    type.Field("secret", &Order::secret, DontSerializeToJson).Field("when", &Order::when);
    type.Field("stock", &Order::stock).Field("drinks", &Order::drinks);
}

}  // namespace JsonSamples

using namespace JsonSamples;

class SdkJsonTest : public EngineFixture {
protected:
    SdkJsonTest() {
        // A type tag in JSON is looked up by class name, so the classes it may name are registered
        // before each test.
        TypeRegistry::Current().Add<Item>();
        TypeRegistry::Current().Add<Cocktail>();
    }
    static auto Tree(std::string_view json) { return SdkJson::GetPropertyTreeFromJson(json); }
    static std::string Rewritten(std::string_view json) { return SdkJson::GetJsonFromPropertyTree(*Tree(json)); }
};

TEST_F(SdkJsonTest, WritesBackWhatItRead) {
    for (const char* json :
         {"{}", "[]", R"({"a":1.50,"b":"x","c":true,"d":null})", R"([1,{"a":2},3,[[]],"5"])", R"({"a":"é\n\"\u200f"})"})
        EXPECT_EQ(Rewritten(json), json);

    // Plain values are written before nested objects, so "a" moves ahead of "o". Of "1 2" the
    // first number counts, and the trailing comma and the text after the closing brace are passed
    // over.
    EXPECT_EQ(Rewritten(R"( {"o":{}, "a": 1 2,} ignored)"), R"({"a":1,"o":{}})");
    EXPECT_EQ(Rewritten(R"(["\u00e9\ud83c\udf89\/"])"), R"(["é🎉/"])");
    // A bare word that is neither a literal nor a complete number is kept as a string.
    EXPECT_EQ(Rewritten(R"([tru,1e,-1.5E-3])"), R"(["tru","1e",-1.5E-3])");
    EXPECT_EQ(TakeErrors().size(), 2u);
    // The brace sits inside a string and must not indent. The string ends after the doubled
    // backslash, since that pair does not escape the quote.
    EXPECT_EQ(JsonUtility::PrettyPrintJson(R"({"a":["{\\",1]})"), "{\n\t\"a\": [\n\t\t\"{\\\\\",\n\t\t1\n\t]\n}");
}

TEST_F(SdkJsonTest, RefusesBrokenAndBottomlessText) {
    for (const char* json : {"{:1}", R"({"a":1"b"})", "{a}", "12", R"(["\x"])", R"(["\u12g4"])", R"({"a":1,"b":)"})
        EXPECT_THROW(Tree(json), InvalidJsonFormatException) << json;
    // Unclosed brackets at this depth have to be refused before the recursion can use up the
    // stack.
    EXPECT_THROW(Tree(std::string(100'000, '[')), InvalidJsonFormatException);
}

TEST_F(SdkJsonTest, AnUpdateMergesAndReportsOnce) {
    const auto tree = Tree(R"({"x":{"y":1},"gone":{"a":1},"kept":{"a":1}})");
    std::vector<std::string> heard;
    // The leaf event passes the new value first and the old one second; the lambda turns them
    // round to read "old>new".
    const auto leaf = tree->GetProperty("x/y")->ValueChangedFrom.Subscribe(
        [&](const std::string& now, const std::string& before) { heard.push_back(before + '>' + now); });
    const auto whole = tree->ObjectChanged.Subscribe([&] { heard.push_back("tree"); });

    // Three rules meet here: x is merged, with y changed and z added; the object under gone gives
    // way to null; and the object under kept is not replaced by the plain 5.
    tree->Update(*Tree(R"({"x":{"y":"two","z":3},"gone":null,"kept":5})"));
    // Several places change, but the tree as a whole reports once, after the leaf.
    EXPECT_THAT(heard, ElementsAre("1>two", "tree"));
    EXPECT_EQ(SdkJson::GetJsonFromPropertyTree(*tree), R"({"gone":null,"x":{"y":"two","z":3},"kept":{"a":1}})");
}

TEST_F(SdkJsonTest, PathsAreCreatedAndFreedPlacesReused) {
    PropertyTree tree;
    tree.AddProperty("a", "1");
    tree.AddProperty("b", "2");
    tree.RemoveProperty("a");
    // c takes the place that a left free, which is why it is written before b.
    tree.AddProperty("c", "3");
    // Asking with a default creates the missing path, x included, so adding x afterwards fails and
    // is logged.
    tree.GetProperty("x/y", "4");
    EXPECT_FALSE(tree.AddProperty("x", "5"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("already exists")));
    EXPECT_EQ(SdkJson::GetJsonFromPropertyTree(tree), R"({"c":"3","b":"2","x":{"y":"4"}})");
}

TEST_F(SdkJsonTest, ObjectsSurviveTheRoundTrip) {
    const auto cocktail = std::make_shared<Cocktail>();
    cocktail->name = "Fizz";
    cocktail->price = 9;
    const std::string json =
        SdkJson::SerializeToString(Order{.note = "a\"b", .stock = {{Size::Small, 2}}, .drinks = {cocktail, nullptr}});

    // An enum is written as its number unless the field asks for a string, but as a map key it is
    // written by name. The milliseconds of the date are dropped and secret is left out. The list
    // holds IDrink pointers, so the element carries a tag with its real class, and its own field
    // precedes the inherited price.
    EXPECT_EQ(json, R"({"tip":0.1,"paid":false,"size":1,"named":"Large","n":"a\"b","when":"2024-05-01T13:45:10",)"
                    R"("stock":{"Small":2},"drinks":[{"core_InstanceType":"JsonSamples.Cocktail, Lurvan",)"
                    R"("name":"Fizz","price":9},null]})");
    // Texts are compared because Order has no equality operator.
    EXPECT_EQ(SdkJson::SerializeToString(SdkJson::DeserializeFromString<Order>(json)), json);
}

TEST_F(SdkJsonTest, ABadFieldSpoilsOnlyItself) {
    const char* json = R"({"tip":"x","size":"Huge","paid":"TRUE","note":"null","secret":1,"other":2})";
    const auto order = SdkJson::DeserializeFromString<Order>(json, StringNullTreatment::NullToString);
    // A number that cannot be read becomes 0, not the default 0.1. "TRUE" is accepted despite its
    // case, the string "null" stays text under this treatment, and secret keeps its 7 although the
    // text gives 1. The unknown "other" is not reported.
    EXPECT_EQ(std::tie(order.tip, order.size, order.paid, order.note, order.secret),
              std::tuple(0.0f, Size::Large, true, "null", 7));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("tip with value 'x'"), HasSubstr("size with value 'Huge'")));
}

TEST_F(SdkJsonTest, ATypeTagCannotCreateAForeignClass) {
    // Item is registered and could be created by name, but it is not an IDrink, so the element
    // becomes null.
    const auto order =
        SdkJson::DeserializeFromString<Order>(R"({"drinks":[{"core_InstanceType":"JsonSamples.Item, Lurvan"}]})");
    EXPECT_THAT(order.drinks, ElementsAre(nullptr));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("was ignored")));
}
