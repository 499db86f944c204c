#pragma once

#include <vector>

// Rows of settings, one value (by its index) per setting, in which every value of each setting
// and every pair of values of any two settings stand together in at least one row. Built
// greedily: each next row is the first of all combinations, in order, that holds the most pairs
// not yet held, so the first row is every setting's first value. No settings make one empty row.
std::vector<std::vector<int>> pairwiseRows(const std::vector<int>& valueCounts);
