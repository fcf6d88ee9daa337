/*
 * Checks how progress maps to each car's look and how money maps to a pile index.
 */
#include <gtest/gtest.h>

#include "world/stage/TableMoney.h"
#include "world/train/CarLoad.h"

namespace {

using enum CarLoad::Look;

TEST(CarLoadTest, ATrainFillsAndEmptiesFromTheFront) {
    const CarLoad loading[] = {{Full}, {Full}, {Loading, 0.5f}, {Hidden}};
    // At 1.25, car 0 is empty and car 1 a quarter through; car 3 is beyond the count of 3, so it
    // expects Loading at 0.
    const CarLoad unloading[] = {{Hidden}, {Unloading, 0.25f}, {Full}, {Loading, 0}};
    for (int car = 0; car < 4; ++car) {
        EXPECT_EQ(CarLoad::WhileLoading(car, 2.5f), loading[car]) << car;
        EXPECT_EQ(CarLoad::WhileUnloading(car, 1.25f, 3), unloading[car]) << car;
        EXPECT_EQ(CarLoad::WhileLoading(car, 0).look, Hidden);
    }
}

TEST(TableMoneyTest, EachPileStandsForAPowerOfThePrice) {
    // Ratios 1, 5 and 100000 give piles 0, 1 and 4; price 0 has no ratio.
    const std::tuple<double, double, int> cases[] = {{10, 10, 0}, {10, 50, 1}, {10, 1e6, 4}, {0, 0, 0}, {0, 1, 4}};
    for (const auto& [price, money, pile] : cases) EXPECT_EQ(TableMoney::StageFor(price, money), pile) << money;
}

}  // namespace
