// Sheets named on a command line: one file a sheet, in order, with the
// periodic option where asked.

#include "interpolation/sheet_files_loading.h"

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace numora::interpolation {
namespace {

// Just the exact ending is cut off: the colon of a drive letter stays in the name, and a bare
// ":periodic" stays whole because no file name would be left before it.
TEST(SheetFileArgument, PeriodicSuffix) {
    EXPECT_EQ(ParseSheetFileArgument("a.dat:periodic").file, "a.dat");
    EXPECT_EQ(ParseSheetFileArgument("a.dat:periodic").option, TCubicSplineOptions::Periodic);
    EXPECT_EQ(ParseSheetFileArgument("a.dat").option, TCubicSplineOptions::Natural);
    EXPECT_EQ(ParseSheetFileArgument("c:\\x.dat").file, "c:\\x.dat");
    EXPECT_EQ(ParseSheetFileArgument(":periodic").file, ":periodic");
}

using SheetFilesLoading = TableTest;

TEST_F(SheetFilesLoading, EachFileIsASheetInOrder) {
    numora::testing::WriteBytes(folder / "square.dat", "1  0  0\r\n2  1  1\r\n3  2  4\r\n");
    numora::testing::WriteBytes(folder / "wave.dat", "1,0,0\n2,1,1\n3,2,0\n4,3,1\n5,4,0\n");
    EXPECT_EQ(LoadSheetFiles(table, {(folder / "square.dat").string(), (folder / "wave.dat").string() + ":periodic"}),
              "");
    ASSERT_EQ(table.SheetCount(), 2);
    EXPECT_EQ(table.Sheet(2).option, TCubicSplineOptions::Periodic);
    // The second argument is the sheet number. Sheet 1 holds the squares of 0, 1 and 2, so its
    // parabola gives 1.5² = 2.25; sheet 2 has a node at x = 2, where the spline must return the
    // stored 0.
    EXPECT_EQ(Evaluate("Lagrange(1.5, 1), CubicSpline(2, 2)"), (session_test::Lines{"2.25", "0"}));

    // An empty result means success, so a failed load must return a text, and that text names the
    // file.
    EXPECT_NE(LoadSheetFiles(table, {(folder / "missing.dat").string()}).find("missing.dat"), std::string::npos);
}

}  // namespace
}  // namespace numora::interpolation
