// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "results_table.h"

#include <cmath>
#include <cstdio>

namespace pippanook {

namespace {

// Characters on screen, not bytes: the goals use "≤" and "×".
std::size_t displayWidth(const std::string &text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three-byte "≤"
    // counts as one and "≤ 2" has width 3.
    std::size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

} // namespace

void ResultsTable::add(std::string figure, std::string game, std::string beside, std::string goal, std::string result)
{
    rows_.push_back({std::move(figure), std::move(game), std::move(beside), std::move(goal), std::move(result)});
}

void ResultsTable::print() const
{
    // rows_ always holds the header, so front() exists; each column is at least three wide.
    std::vector<std::size_t> widths(rows_.front().size(), 3);
    for (const auto &row : rows_)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(row[c]));

    auto printRow = [&](const std::vector<std::string> &row) {
        std::string line = "|";
        for (std::size_t c = 0; c < row.size(); ++c)
            line += " " + row[c] + std::string(widths[c] - displayWidth(row[c]), ' ') + " |";
        std::printf("%s\n", line.c_str());
    };
    printRow(rows_.front());
    std::string rule = "|";
    for (const std::size_t width : widths)
        rule += std::string(width + 2, '-') + "|";
    std::printf("%s\n", rule.c_str());
    // Row 0 is the header, already printed above the rule.
    for (std::size_t r = 1; r < rows_.size(); ++r)
        printRow(rows_[r]);
}

std::string fixed(double value, int decimals)
{
    // NaN is what the stats functions return for no values.
    if (std::isnan(value))
        return "n/a";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string milliseconds(double value, int decimals)
{
    // NaN is checked here so the result is "n/a" and not "n/a ms".
    return std::isnan(value) ? "n/a" : fixed(value, decimals) + " ms";
}

std::string signedMilliseconds(double value)
{
    if (std::isnan(value))
        return "n/a";
    char text[64];
    // %+ always prints the sign, so 0.5 becomes "+0.50 ms".
    std::snprintf(text, sizeof text, "%+.2f ms", value);
    return text;
}

std::string verdict(bool met)
{
    return met ? "PASS" : "MISS";
}

} // namespace pippanook
