/*
 * Checks the number types behind prices and balances, with a few helpers for rounding, random
 * draws, arithmetic on boxed values and axes. The BigValue tests go from text to value and back,
 * then cover comparison, change notification and storage. They separate two notions of equality:
 * operators compare at a visible precision, whereas Equals and the reactive property see the exact
 * amount.
 */
#include "engine/core/reflection/JsonMapping.h"
#include "framework/values/ClickerMath.h"
#include "framework/values/CurrencyContract.h"
#include "framework/values/GameAxisVector.h"
#include "framework/values/Interpreter.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/ReactiveBigValue.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double Largest = std::numeric_limits<double>::max();

using BigValueTest = EngineFixture;
using ValuesTest = EngineFixture;

// Two-letter suffixes start at 1e15 and advance every three powers of ten, counting like digits in
// base 26. For 3e93, (93 - 15) / 3 = 26, which is one past az and gives ba. Rounding does not move
// a value to the next suffix here: 999'999 stays 1000K.
TEST_F(BigValueTest, IsWrittenWithSuffixes) {
    const std::tuple<double, const char*, const char*> cases[] = {{0, "0", "0"},
                                                                  {12.3456, "12.35", "12.35"},
                                                                  {999.999, "1000", "1000"},
                                                                  {1000, "1K", "1.00K"},
                                                                  {-1500, "-1.5K", "-1.50K"},
                                                                  {150'000, "150K", "150.0K"},
                                                                  {999'999, "1000K", "1000.0K"},
                                                                  {2'345'678, "2.35M", "2.35M"},
                                                                  {2.5e12, "2.5T", "2.50T"},
                                                                  {1e15, "1.00aa", "1.00aa"},
                                                                  {2.5e16, "25.00aa", "25.0aa"},
                                                                  {1.5e17, "150.00aa", "150aa"},
                                                                  {2e90, "2.00az", "2.00az"},
                                                                  {3e93, "3.00ba", "3.00ba"},
                                                                  {Largest, "179.77dt", "180dt"},
                                                                  {Infinity, "Infinity", "Infinity"}};
    for (const auto& [amount, text, shortText] : cases) {
        EXPECT_EQ(BigValue(amount).ToString(), text);
        EXPECT_EQ(BigValue(amount).ToShortString(), shortText);
    }
}

// Here rounding comes before the choice of suffix, so 999.7 becomes 1K and 999'600 becomes 1M.
// Below one, two decimals are kept instead of three digits.
TEST_F(BigValueTest, MeasuredFiguresAreWrittenWithThreeSignificantDigits) {
    const std::pair<double, const char*> cases[] = {{0, "0"},         {0.4567, "0.46"},      {8.4218, "8.42"},
                                                    {842.18, "842"},  {84.26, "84.3"},       {999.7, "1K"},
                                                    {-1500, "-1.5K"}, {12'730, "12.7K"},     {999'600, "1M"},
                                                    {2.5e12, "2.5T"}, {3.3449e16, "33.4aa"}, {Infinity, "Infinity"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(BigValue(amount).ToRoundString(), text) << amount;
}

TEST_F(BigValueTest, ParsesSuffixesAndRefusesTheRest) {
    // Case is ignored, and 7xyz keeps its number although its suffix has no meaning. The scale of
    // zz lies beyond the range of a double, and zero times infinity would be NaN, so 0zz must be
    // handled apart.
    const std::pair<const char*, double> good[] = {{"12K", 12e3}, {"1.5m", 1.5e6}, {"3AB", 3e18},
                                                   {"7xyz", 7},   {"5.", 5},       {"0zz", 0}};
    for (const auto& [text, amount] : good)
        EXPECT_DOUBLE_EQ(BigValue(std::string_view(text)).mainValue, amount) << text;
    for (const char* text : {"", "5Q", "-5", " 5", "1e5", "5я", "5aя"}) {
        // Starts at 1 so that the zero afterwards proves that a refusal overwrites the result.
        BigValue result = 1;
        EXPECT_FALSE(BigValue::TryParse(text, result)) << text;
        EXPECT_EQ(result.mainValue, 0);
    }
    EXPECT_EQ(TakeErrors().size(), 6u);
}

TEST_F(BigValueTest, ComparesAtVisiblePrecision) {
    EXPECT_TRUE(BigValue(1000.4) == 1000 && BigValue(0.004) == 0 && BigValue(123'456) == 123'500);
    EXPECT_TRUE(BigValue(1000.6) > 1000 && BigValue(0.006) > 0);
    // A value just below a power of ten must carry over to it at every magnitude, as 99'999 does
    // to 100'000.
    for (double power = 1e5; power < 1e308; power *= 10) EXPECT_TRUE(BigValue(power * 0.99999) == power) << power;
    EXPECT_FALSE(BigValue(1000.4).Equals(1000));
}

// Even the largest finite balance must compare below infinity, and a NaN price must fail the test
// for affordability too.
TEST_F(BigValueTest, AnOverflowedPriceIsNeverAffordable) {
    for (const BigValue cash : {0.0, 1e300, Largest}) {
        EXPECT_FALSE(cash >= Infinity);
        EXPECT_TRUE(cash < Infinity);
        EXPECT_FALSE(cash >= std::nan(""));
    }
}

TEST_F(BigValueTest, APropertyKeepsChangesTooSmallToSee) {
    ReactiveBigValue cash(1e9);
    int changes = 0;
    const Subscription watch = cash.Changes().Subscribe([&] { ++changes; });
    // At visible precision 1e9 + 1 equals 1e9, so a property that compared with == would lose both
    // payments. Only the income of 0 goes unreported.
    for (const double income : {1, 0, 1}) cash.SetValue(cash.Value() + income);
    EXPECT_EQ(cash.Value().mainValue, 1e9 + 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(BigValueTest, IsStoredAsAnObjectAndMayBeAuthoredAsANumber) {
    EXPECT_EQ(ToJsonText(BigValue(1500), JsonOptions::Stored()), R"({"val":1500.0})");
    std::vector<BigValue> amounts;
    FromJsonText(R"([{"val": 1.5}, 2e30])", amounts);
    EXPECT_THAT(amounts, ElementsAre(1.5, 2e30));
}

// Reducing the contract pays nothing by itself: 10 - 3 = 7 is paid on the first Dispose, and the
// second pays nothing.
TEST_F(ValuesTest, AContractPaysWhatIsLeftOnce) {
    std::vector<int> paid;
    CurrencyContract<int> contract(10, [&](int amount) { paid.push_back(amount); });
    contract.ReduceContractValue(3);
    contract.Dispose();
    contract.Dispose();
    EXPECT_THAT(paid, ElementsAre(7));
}

TEST_F(ValuesTest, RoundsToSignificantDigits) {
    // 1250 lies halfway and goes to the even 1200. Zero needs its own care, because its logarithm
    // is not finite.
    const std::tuple<double, int, double> cases[] = {{1234, 2, 1200},  {1250, 2, 1200}, {0.0456, 2, 0.046},
                                                     {-987, 1, -1000}, {29, 2, 29},     {0, 2, 0}};
    for (const auto& [value, digits, rounded] : cases)
        EXPECT_EQ(ClickerMath::RoundToSignificantDigits(value, digits), rounded);
}

TEST_F(ValuesTest, DrawsInProportionToTheWeights) {
    std::array<int, 3> draws{};
    for (int i = 0; i < 4000; ++i)
        ++draws[RandomUtils::RandomIndexFromWeights(std::array{1, 0, 3}, std::identity()).second];
    // Weight 1 of 4 gives about 1000 of 4000 draws. The standard deviation is about 27, so a
    // margin of 120 leaves ample room for chance.
    EXPECT_NEAR(draws[0], 1000, 120);
    EXPECT_EQ(draws[1], 0);
}

TEST_F(ValuesTest, CountersWrapAndUnsupportedTypesAreRefused) {
    using namespace Interpreter;
    // Plain signed overflow is undefined in C++, so Add has to wrap explicitly.
    EXPECT_EQ(AddInstruction::Add(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(std::any_cast<float>(SubstractInstruction::Get(typeid(float))->SubstractBoxed(1.5f, 0.25f)), 1.25f);
    // Adding two SubstractParam values subtracts their counts: 7 - 3 = 4.
    EXPECT_EQ((SubstractParam(7) + SubstractParam(3)).cnt, 4);
    EXPECT_EQ(AddInstruction::Get(typeid(std::string)), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("Unreachable"));
}

TEST_F(ValuesTest, AnAxisVectorSwapsTheHorizontalAxes) {
    // Along Z the primary axis takes z = 3 and the secondary takes x = 1; Vector() must restore
    // the original order.
    const GameAxisVector alongZ({1, 2, 3}, MoveAxis::Z);
    EXPECT_EQ(Vector3(alongZ.PrimaryAxis, alongZ.Height, alongZ.SecondaryAxis), Vector3(3, 2, 1));
    EXPECT_EQ(alongZ.Vector(), Vector3(1, 2, 3));
}

}  // namespace
