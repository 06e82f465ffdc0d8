// Sheets and rows as the window's commands change them.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "table_fixture.h"

namespace numora::interpolation {
namespace {

using SheetCommands = TableTest;

const Confirmation kYes = [](std::string_view) { return true; };
const Confirmation kNo = [](std::string_view) { return false; };

// Row i holds x = i and f = 10 * i, so Numbered(2) is {"1", "10"}, {"2", "20"}, and a surviving
// row can be recognised by its x.
std::vector<SheetRow> Numbered(int n) {
    std::vector<SheetRow> rows;
    for (int i = 1; i <= n; ++i) rows.push_back({std::to_string(i), std::to_string(10 * i)});
    return rows;
}

TEST_F(SheetCommands, SheetsAreAddedAtTheEndAndRenumberedWhenDeleted) {
    EXPECT_EQ(table.SheetCount(), 1);
    EXPECT_EQ(table.RowCount(1), 1);
    EXPECT_EQ(table.AddSheet(), 2);
    EXPECT_EQ(table.AddSheet(), 3);
    EXPECT_EQ(InterpolationTable::TabCaption(3), "Sheet&3");
    const InterpolationSheet& fresh = table.Sheet(3);
    EXPECT_EQ(fresh.option, TCubicSplineOptions::Natural);
    EXPECT_TRUE(fresh.record.PolynomialStale && fresh.record.SplineStale);
    EXPECT_FALSE(fresh.record.HasFile);

    // Each sheet holds a constant equal to its own number, so an interpolated value tells which
    // sheet answered after the renumbering.
    Fill(2, {{"0", "2"}, {"1", "2"}});
    Fill(3, {{"0", "3"}, {"1", "3"}});
    EXPECT_FALSE(table.DeleteSheet(2, kNo).changed);
    EXPECT_EQ(table.SheetCount(), 3);
    EXPECT_TRUE(table.DeleteSheet(2, kYes).changed);
    EXPECT_EQ(table.SheetCount(), 2);
    // The third sheet is the second now, for the functions too.
    EXPECT_EQ(Line("Lagrange(0.5, 2)"), "3");
    EXPECT_EQ(Line("Lagrange(0.5, 3)"),
              "Invalid value for LAGRANGE :  sheet number must be between 1 and 2 : NONMATH");
    table.DeleteSheet(1, kYes);
    // Only one sheet is left by now, and it is refused even though the confirmation says yes.
    const TableChange last = table.DeleteSheet(1, kYes);
    EXPECT_FALSE(last.changed);
    EXPECT_EQ(last.message, "Cannot delete first sheet");
}

TEST_F(SheetCommands, RowCount) {
    // Each case is the typed field, the resulting row count and the message. Blanks around a
    // number are accepted, 99999999999 fails as an integer because it does not fit 32 bits, and
    // 2000000 is read but exceeds the limit.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"3", 3, ""},
        {" 5 ", 5, ""},
        {"1", 1, ""},
        {"0", 1, "The count must to be > 0"},
        {"-2", 1, "The count must to be > 0"},
        {"2.5", 1, "'2.5' is not a valid integer value"},
        {"", 1, "'' is not a valid integer value"},
        {"99999999999", 1, "'99999999999' is not a valid integer value"},
        {"2000000", 1, "The count must not exceed 1000000"},
    };
    for (const auto& [field, rows, message] : cases) {
        // Starting from one row each time makes a refused field show up as a count of 1. The field
        // "1" leaves the count as it was and still reports a change.
        Fill(1, Numbered(1));
        const TableChange change = table.SetRowCount(1, field);
        EXPECT_EQ(change.message, message) << field;
        EXPECT_EQ(change.changed, message.empty()) << field;
        EXPECT_EQ(table.RowCount(1), rows) << field;
    }
    // Shrinking keeps the first rows, growing adds empty ones.
    Fill(1, Numbered(4));
    table.SetRowCount(1, "2");
    EXPECT_EQ(table.Rows(1), Numbered(2));
    table.SetRowCount(1, "3");
    EXPECT_EQ(table.Rows(1)[2], SheetRow{});
}

TEST_F(SheetCommands, DeleteRows) {
    struct Case {
        std::string from, count;
        int rowsBefore;
        std::vector<std::string> xAfter;  // empty: unchanged
        std::string message;
    };
    // Positions count from 1, and a count reaching past the end is cut there: from 4, count 9 of 5
    // rows removes rows 4 and 5.
    const std::vector<Case> cases = {
        // Rows 4 and 5 move up into 2 and 3.
        {"2", "2", 5, {"1", "4", "5"}, ""},
        {"4", "9", 5, {"1", "2", "3"}, ""},
        {"1", "4", 5, {"5"}, ""},
        // Every row from the first: one empty row stays.
        {"1", "5", 5, {""}, ""},
        {"1", "7", 5, {""}, ""},
        {"5", "1", 5, {"1", "2", "3", "4"}, ""},
        {"6", "1", 5, {}, "Invalid #"},
        {"0", "1", 5, {}, "Invalid #"},
        {"2", "0", 5, {}, "Invalid count"},
        {"x", "1", 5, {}, "'x' is not a valid integer value"},
        {"1", "1.0", 5, {}, "'1.0' is not a valid integer value"},
        // A single row: nothing happens.
        {"1", "1", 1, {}, ""},
    };
    for (const Case& c : cases) {
        Fill(1, Numbered(c.rowsBefore));
        const TableChange change = table.DeleteRows(1, c.from, c.count, kYes);
        EXPECT_EQ(change.message, c.message) << c.from << "," << c.count;
        std::vector<std::string> xs;
        for (const SheetRow& row : table.Rows(1)) xs.push_back(row.x);
        // An empty list means the sheet must be untouched. It differs from {""}, which expects one
        // remaining row with an empty x.
        if (c.xAfter.empty()) {
            EXPECT_FALSE(change.changed);
            EXPECT_EQ(table.Rows(1), Numbered(c.rowsBefore)) << c.from << "," << c.count;
        } else {
            EXPECT_TRUE(change.changed);
            EXPECT_EQ(xs, c.xAfter) << c.from << "," << c.count;
        }
    }
    Fill(1, Numbered(3));
    EXPECT_FALSE(table.DeleteRows(1, "1", "1", kNo).changed);
    EXPECT_EQ(table.RowCount(1), 3);
}

// The compact rows against a plain list of rows under a long run of random
// edits: cells of every length (past one length byte), rows removed, the
// sheet cut and grown, reordered, and copies that must not see each other's
// edits (the rows last saved beside the rows shown).
TEST(SheetRowsStore, EditsMatchAPlainListOfRows) {
    std::mt19937 rng(29);
    // A quarter of the cells are empty and the rest have 1 to 300 letters, so some lengths exceed
    // 255.
    const auto cell = [&] {
        const int length = std::uniform_int_distribution<int>(0, 3)(rng) == 0
                               ? 0
                               : std::uniform_int_distribution<int>(1, 300)(rng);
        std::string text;
        for (int i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + rng() % 26));
        return text;
    };
    SheetRows rows;
    std::vector<SheetRow> model;
    // The saved pair is a snapshot taken now and then by the default case. Later edits go to rows
    // and model only, so a change in saved would mean that the copies share data.
    SheetRows saved = rows;
    std::vector<SheetRow> savedModel = model;
    for (int step = 0; step < 20000; ++step) {
        const std::size_t n = model.size();
        // The max keeps the modulus from being zero when there are no rows. The cases that use the
        // index leave before calling it then.
        const auto any = [&] { return static_cast<std::size_t>(rng() % std::max<std::size_t>(n, 1)); };
        // Appending has two of the eight outcomes, and the others have one each. Every edit is
        // made to the store and to the model with the same values.
        switch (rng() % 8) {
        case 0:
        case 1: {
            SheetRow row{cell(), cell()};
            rows.push_back(row.x, row.f);
            model.push_back(row);
            break;
        }
        case 2:
            if (n == 0) break;
            // The if with an initializer and a constant true only gives the variable a scope of
            // its own, as a later case label may not jump past its initialization.
            if (const std::size_t i = any(); true) {
                model[i].x = cell();
                rows.SetX(i, model[i].x);
            }
            break;
        case 3:
            if (n == 0) break;
            if (const std::size_t i = any(); true) {
                model[i].f = cell();
                rows.SetF(i, model[i].f);
            }
            break;
        case 4:
            if (n == 0) break;
            // Removes 1 to 5 rows as a half-open range cut at the end: with n = 10, first = 8 and
            // a draw of 4, last is min(10, 13) = 10 and two rows go.
            if (const std::size_t first = any(), last = std::min(n, first + 1 + rng() % 5); true) {
                rows.erase(first, last);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(first),
                            model.begin() + static_cast<std::ptrdiff_t>(last));
            }
            break;
        case 5:
            // An empty sheet grows to 3 rows. Otherwise the count is halved or raised by 3, and
            // one row can be halved to none.
            if (const std::size_t count = n == 0 ? 3 : (rng() % 2 == 0 ? n / 2 : n + 3); true) {
                rows.resize(count);
                model.resize(count);
            }
            break;
        case 6: {
            std::vector<int> order(n);
            // The order lists the old indices from last to first, 2, 1, 0 for three rows, which
            // matches reversing the model.
            for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(n - 1 - i);
            rows = rows.Reordered(order);
            std::reverse(model.begin(), model.end());
            break;
        }
        default:
            saved = rows;
            savedModel = model;
            break;
        }
        // Cutting back to 100 rows bounds the cost of the full comparisons made after every step.
        if (model.size() > 400) {
            rows.resize(100);
            model.resize(100);
        }
        ASSERT_EQ(rows, model) << "step " << step;
        ASSERT_EQ(saved, savedModel) << "step " << step;
        // Comparing two stores must agree with comparing their models, whether or not the contents
        // are equal at this step.
        ASSERT_EQ(rows == saved, model == savedModel) << "step " << step;
    }
}

}  // namespace
}  // namespace numora::interpolation
