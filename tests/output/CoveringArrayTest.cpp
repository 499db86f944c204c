/*
 * Checks the properties of the rows that pairwiseRows gives, not a fixed table, so another choice
 * of rows passes if it covers as much within the allowed number. For each list of value counts it
 * looks at the first row, the number of rows, the range of the values and then the pairs held.
 */
#include "CoveringArray.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Every value of each setting, and every pair of values of two settings, stands in some row; the
// first row holds every first value; the rows stay few.
TEST(CoveringArrayTest, EveryPairOfValuesStandsTogetherInAFewRows)
{
    const struct {
        std::vector<int> valueCounts;
        // For two settings the bound is the least possible, as 3 and 3 have 9 pairs and a row
        // holds one of them. For 3, 3, 2, 3, 2 the bound is 12, against 108 combinations.
        std::size_t mostRows;
    } cases[] = {
        {{}, 1}, {{3}, 3}, {{1, 1, 1}, 1}, {{3, 1}, 3}, {{2, 2}, 4}, {{3, 3}, 9}, {{3, 3, 2, 3, 1}, 11}, {{3, 3, 2, 3, 2}, 12},
    };
    for (const auto& c : cases) {
        const std::vector<std::vector<int>> rows = pairwiseRows(c.valueCounts);
        SCOPED_TRACE(::testing::PrintToString(c.valueCounts));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), std::vector<int>(c.valueCounts.size(), 0));
        EXPECT_LE(rows.size(), c.mostRows);
        for (const std::vector<int>& row : rows) {
            ASSERT_EQ(row.size(), c.valueCounts.size());
            for (std::size_t setting = 0; setting < row.size(); ++setting) {
                EXPECT_GE(row[setting], 0);
                EXPECT_LT(row[setting], c.valueCounts[setting]);
            }
        }
        for (std::size_t first = 0; first < c.valueCounts.size(); ++first) {
            // Starting at first itself also covers the lone values: a setting paired with itself
            // holds only equal pairs, one per value.
            for (std::size_t second = first; second < c.valueCounts.size(); ++second) {
                std::set<std::pair<int, int>> held;
                for (const std::vector<int>& row : rows)
                    held.emplace(row[first], row[second]);
                const std::size_t pairs = first == second ? std::size_t(c.valueCounts[first])
                                                          : std::size_t(c.valueCounts[first] * c.valueCounts[second]);
                // The values were checked to be in range, so the right number of different pairs
                // means that none is missing.
                EXPECT_EQ(held.size(), pairs) << "settings " << first << " and " << second;
            }
        }
    }
}

} // namespace
