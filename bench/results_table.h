// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace pippanook {

// The one table the bench prints, in Markdown, whose figures docs/performance.md gives.
class ResultsTable {
public:
    void add(std::string figure, std::string game, std::string beside, std::string goal, std::string result);
    void print() const;

private:
    std::vector<std::vector<std::string>> rows_{{"Figure", "Pippanook", "Beside it", "Goal", "Result"}};
};

// "1.23 ms", or "n/a" for a figure that could not be taken.
std::string milliseconds(double value, int decimals = 2);
std::string signedMilliseconds(double value);
std::string fixed(double value, int decimals);
std::string verdict(bool met);

} // namespace pippanook
