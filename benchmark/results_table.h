// The benchmark's printed table: one row per figure, with its ratio to what
// it is measured against and whether it meets its goal.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace benchmark {

struct Goal {
    enum class Kind { AtMost, AtLeast, Under };
    Kind kind;
    double bound;

    bool metBy(double figure) const;
    std::string text() const;
};

class ResultsTable {
public:
    // A figure on its own; the goal, if any, applies to it.
    void add(const std::string& measure, double median, const std::string& unit, std::optional<Goal> goal = {});
    // A figure over a reference; the goal, if any, applies to the ratio.
    void addRatio(const std::string& measure, double median, const std::string& unit, double reference,
        const std::string& referenceName, std::optional<Goal> goal = {});
    void print(std::ostream& out) const;
    bool allGoalsMet() const;

private:
    struct Row {
        std::string measure, median, ratio, referenceName, goal, verdict;
    };
    void append(Row row, std::optional<Goal> goal, double figure);

    std::vector<Row> rows_;
    bool allMet_ = true;
};

} // namespace benchmark
