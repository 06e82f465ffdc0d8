#pragma once
// An interpolation table plugged into a workspace session in a scratch data
// folder, so that Lagrange and CubicSpline reach it from every expression.

#include <string>
#include <utility>
#include <vector>

#include "interpolation/interpolation_table.h"
#include "tests/session/session_fixture.h"

namespace numora::interpolation {

class TableTest : public session_test::SessionTest {
protected:
    TableTest() { session.SetInterpolationSheets(&table); }
    ~TableTest() override { session.SetInterpolationSheets(nullptr); }

    // Sheet k's rows as (x, f(x)) cell texts.
    void Fill(int k, std::vector<SheetRow> rows) { table.SetRows(k, std::move(rows)); }

    // The one line the results pane shows for `expression`.
    std::string Line(std::string expression) {
        const session_test::Lines lines = Evaluate(std::move(expression));
        return lines.size() == 1 ? lines.front() : "(" + std::to_string(lines.size()) + " lines)";
    }

    // Each expression's one line.
    void Expect(const std::vector<std::pair<std::string, std::string>>& cases) {
        for (const auto& [expression, expected] : cases) EXPECT_EQ(Line(expression), expected) << expression;
    }

    InterpolationTable table{session};
};

}  // namespace numora::interpolation
