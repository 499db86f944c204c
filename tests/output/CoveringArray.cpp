/*
 * Picks a short list of rows that covers each pair of values, by greedy search over the full
 * product of the settings. The product is built first and the pairs found in it form the set still
 * to cover; then the combination that removes most from that set is taken, again and again, until
 * the set is empty. The whole product is kept in memory and scored anew for each row, so the cost
 * grows quickly with the number of settings.
 */
#include "CoveringArray.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Setting `first` at value `a` together with setting `second` at value `b`; a lone value has no
// second setting.
using Pair = std::tuple<int, int, int, int>;
// Real indexes start at 0, so -1 keeps a lone value apart from a pair.
constexpr int Alone = -1;

// The second index is always above the first, so a pair has just one spelling in the set. Three
// settings give 3 lone values and 3 pairs.
std::vector<Pair> pairsOf(const std::vector<int>& row)
{
    std::vector<Pair> pairs;
    for (int first = 0; first < int(row.size()); ++first) {
        pairs.emplace_back(first, row[first], Alone, Alone);
        for (int second = first + 1; second < int(row.size()); ++second)
            pairs.emplace_back(first, row[first], second, row[second]);
    }
    return pairs;
}

std::vector<std::vector<int>> everyCombination(const std::vector<int>& valueCounts)
{
    // The single empty combination is the seed that each setting multiplies: counts 2 and 2 give
    // 00, 01, 10, 11, with the last setting changing fastest. Each count must be at least 1, as a
    // 0 would leave no combination to choose from.
    std::vector<std::vector<int>> combinations{{}};
    for (int count : valueCounts) {
        std::vector<std::vector<int>> longer;
        for (const std::vector<int>& combination : combinations) {
            for (int value = 0; value < count; ++value) {
                longer.push_back(combination);
                longer.back().push_back(value);
            }
        }
        combinations = std::move(longer);
    }
    return combinations;
}

} // namespace

std::vector<std::vector<int>> pairwiseRows(const std::vector<int>& valueCounts)
{
    const std::vector<std::vector<int>> combinations = everyCombination(valueCounts);
    std::set<Pair> uncovered;
    for (const std::vector<int>& combination : combinations) {
        for (const Pair& pair : pairsOf(combination))
            uncovered.insert(pair);
    }
    const auto newlyCovered = [&uncovered](const std::vector<int>& row) {
        const std::vector<Pair> pairs = pairsOf(row);
        return std::count_if(pairs.begin(), pairs.end(), [&uncovered](const Pair& pair) { return uncovered.count(pair) > 0; });
    };
    std::vector<std::vector<int>> rows;
    // The body runs before the test, so a row is made even when there is nothing to cover.
    do {
        // max_element keeps the first of equal scores. In the first round all combinations score
        // the same, so the one made of zeros wins. Each uncovered pair comes from one of these
        // combinations, so the best one always removes at least one and the loop ends.
        const auto best = std::max_element(combinations.begin(), combinations.end(),
                                           [&](const std::vector<int>& a, const std::vector<int>& b) {
                                               return newlyCovered(a) < newlyCovered(b);
                                           });
        rows.push_back(*best);
        for (const Pair& pair : pairsOf(*best))
            uncovered.erase(pair);
    } while (!uncovered.empty());
    return rows;
}
