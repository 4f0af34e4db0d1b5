/*
 * Collects rows of a measure, its median with unit, an optional ratio to a named reference and an
 * optional goal, then prints them as an aligned text table. A goal is judged when its row is
 * added: on the ratio for addRatio rows and on the median for add rows. The table keeps a running
 * flag that all goals were met. print puts a header row on top and sizes each column to its widest
 * cell.
 */
#include "results_table.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace benchmark {

namespace {

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Three significant digits at least, so small and large figures both read well.
std::string figure(double value)
{
    // For example, 123.4 prints as 123, 12.34 as 12.3, 1.234 as 1.23 and 0.1234 as 0.123.
    return fixed(value, value >= 100 ? 0 : value >= 10 ? 1 : value >= 1 ? 2 : 3);
}

} // namespace

bool Goal::metBy(double figure) const
{
    switch (kind) {
    case Kind::AtMost:
        return figure <= bound;
    case Kind::AtLeast:
        return figure >= bound;
    case Kind::Under:
        return figure < bound;
    }
    // Reached only if kind holds a value outside the three enumerators.
    return false;
}

std::string Goal::text() const
{
    const char* relation = kind == Kind::AtMost ? "<= " : kind == Kind::AtLeast ? ">= " : "< ";
    return relation + figure(bound);
}

void ResultsTable::add(const std::string& measure, double median, const std::string& unit, std::optional<Goal> goal)
{
    append({measure, figure(median) + " " + unit, "", "", "", ""}, goal, median);
}

void ResultsTable::addRatio(const std::string& measure, double median, const std::string& unit, double reference,
    const std::string& referenceName, std::optional<Goal> goal)
{
    // A reference of zero or below gives a ratio of 0, which meets an AtMost goal and misses an
    // AtLeast goal.
    const double ratio = reference > 0 ? median / reference : 0;
    append({measure, figure(median) + " " + unit, fixed(ratio, 3), referenceName, "", ""}, goal, ratio);
}

void ResultsTable::append(Row row, std::optional<Goal> goal, double figure)
{
    if (goal) {
        const bool met = goal->metBy(figure);
        row.goal = goal->text();
        row.verdict = met ? "met" : "MISSED";
        // Once a goal is missed, the flag stays false for every later row.
        allMet_ = allMet_ && met;
    }
    rows_.push_back(std::move(row));
}

void ResultsTable::print(std::ostream& out) const
{
    const std::vector<Row> all = [this] {
        std::vector<Row> rows{{"measure", "median", "ratio", "to", "goal", ""}};
        rows.insert(rows.end(), rows_.begin(), rows_.end());
        return rows;
    }();
    // Only the first five columns are padded; the verdict comes last and needs no width.
    size_t widths[5] = {};
    for (const auto& row : all) {
        const std::string* cells[5] = {&row.measure, &row.median, &row.ratio, &row.referenceName, &row.goal};
        for (int i = 0; i < 5; ++i) widths[i] = std::max(widths[i], cells[i]->size());
    }
    for (const auto& row : all) {
        std::ostringstream line;
        line << std::left << std::setw(static_cast<int>(widths[0])) << row.measure << "  " << std::right
             << std::setw(static_cast<int>(widths[1])) << row.median << "  " << std::setw(static_cast<int>(widths[2]))
             << row.ratio << "  " << std::left << std::setw(static_cast<int>(widths[3])) << row.referenceName << "  "
             << std::setw(static_cast<int>(widths[4])) << row.goal << "  " << row.verdict;
        std::string text = line.str();
        // Removes the spaces left by padding empty cells, so a row without a goal ends after its
        // last filled cell.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << "\n";
    }
}

bool ResultsTable::allGoalsMet() const
{
    return allMet_;
}

} // namespace benchmark
